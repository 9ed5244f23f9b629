#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxbrandsource.h"
#include "Configuration/nxconfiguration.h"
#include "nxsectiontestjson.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxConf;

namespace {

class NxConfLanguageTest : public ::testing::Test {
protected:
    NxConfLanguageTest()
    {
        m_dir = m_root.makeDir(QStringLiteral("/opt/languages"));
        NxConfLanguage::setCatalogueDirectory(m_dir);
    }
    ~NxConfLanguageTest() override
    {
        NxConfLanguage::setCatalogueDirectory(QString());
        NxBrandSource::set({});
    }

    void install(QStringList const& names)
    {
        for (QString const& name : names) {
            QFile f(m_dir + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void brand(uint8_t b)
    {
        NxBrandSource::set([b] { return b; });
    }

    NxTest::InstrumentRoot m_root;
    QString m_dir;
};

const QStringList FOUR{"nx_de.qm", "nx_en-GB.qm", "nx_en-US.qm", "nx_he.qm"};

} // namespace

TEST_F(NxConfLanguageTest, ListAndSelectionPerBrand)
{
    install(FOUR);
    struct Case {
        uint8_t brand;
        QList<QString> list;
        short index;
        const char* name;
    };
    const Case cases[] = {
        {1, {"de", "en-US"}, 1, "en-US"},
        {0, {"de", "en-GB"}, 1, "en-GB"},
        {2, {"de", "en-GB", "he"}, 1, "en-GB"},
        {7, {"de", "en-GB"}, 1, "en-GB"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.brand);
        brand(c.brand);
        NxConfLanguage language;
        EXPECT_EQ(language.languageList(), c.list);
        EXPECT_EQ(language.languageIndex(), c.index);
        EXPECT_EQ(language.getLanguageName(), QString::fromLatin1(c.name));
    }
}

TEST_F(NxConfLanguageTest, ExclusionsAreWholeAndCaseSensitive)
{
    EXPECT_TRUE(NxConfLanguage::isExcluded(1, QStringLiteral("fr-FR")));
    EXPECT_FALSE(NxConfLanguage::isExcluded(1, QStringLiteral("fr-fr")));
    EXPECT_FALSE(NxConfLanguage::isExcluded(1, QStringLiteral("fr")));
    EXPECT_TRUE(NxConfLanguage::isExcluded(2, QStringLiteral("pt-BR")));
    EXPECT_FALSE(NxConfLanguage::isExcluded(2, QStringLiteral("he")));
    EXPECT_TRUE(NxConfLanguage::isExcluded(0, QStringLiteral("he")));
    EXPECT_EQ(NxConfLanguage::codeOfCatalogue(QStringLiteral("nx_app_de.qm")), QStringLiteral("de"));
    EXPECT_EQ(NxConfLanguage::codeOfCatalogue(QStringLiteral("nx_pt-BR.qm")), QStringLiteral("pt-BR"));
}

TEST_F(NxConfLanguageTest, OnlyCataloguesCountAndListIsSorted)
{
    install({"nx_zh.qm", "nx_fr-FR.qm", "nx_it.ts", "readme.qm", "nx_De.qm"});
    QDir(m_dir).mkdir(QStringLiteral("old_xx.qm"));
    brand(0);
    NxConfLanguage language;
    EXPECT_EQ(language.languageList(), (QList<QString>{"De", "fr-FR", "zh"}));
    // Neither English is offered: the first entry.
    EXPECT_EQ(language.languageIndex(), 0);
}

TEST_F(NxConfLanguageTest, NoCatalogue)
{
    NxConfLanguage language;
    EXPECT_TRUE(language.languageList().isEmpty());
    EXPECT_EQ(language.languageIndex(), 0);
    EXPECT_EQ(language.getLanguageName(), QString());
}

TEST_F(NxConfLanguageTest, SetLanguageSignalsOnlyNewIndexesInTheList)
{
    install(FOUR);
    brand(2);
    NxConfLanguage language;
    QSignalSpy spy(&language, &NxConfLanguage::newLanguage);
    EXPECT_EQ(language.setLanguage(1), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(language.setLanguage(2), 0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("he"));
    EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
    EXPECT_EQ(language.setLanguage(9), 0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(language.languageIndex(), 9);
    EXPECT_EQ(language.getLanguageName(), QString());
    EXPECT_EQ(language.setLanguage(-1), 0);
    EXPECT_EQ(language.getLanguageName(), QString());
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(NxConfLanguageTest, DocumentForm)
{
    install(FOUR);
    brand(2);
    NxConfLanguage language;
    const QJsonObject json = NxTest::written(language);
    const QJsonObject inner = json.value(QStringLiteral("Language")).toObject();
    EXPECT_EQ(inner.value(QStringLiteral("Value")).toInt(-1), 1);
    EXPECT_FALSE(inner.contains(QStringLiteral("Description_RO")));
    EXPECT_EQ(inner.value(QStringLiteral("Available_RO")).toArray(),
              (QJsonArray{QStringLiteral("0: de"), QStringLiteral("1: en-GB"), QStringLiteral("2: he")}));
}

TEST_F(NxConfLanguageTest, ReadAppliesTheIndexThroughTheSetter)
{
    install(FOUR);
    brand(2);
    NxConfLanguage language;
    QSignalSpy spy(&language, &NxConfLanguage::newLanguage);
    const QJsonObject base = NxTest::written(language);

    EXPECT_EQ(language.read(NxTest::withValue(base, QStringLiteral("Language"), 0)), 0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("de"));

    // Outside the list: stored, silent.
    EXPECT_EQ(language.read(NxTest::withValue(base, QStringLiteral("Language"), 7)), 0);
    EXPECT_EQ(language.languageIndex(), 7);
    EXPECT_EQ(language.getLanguageName(), QString());
    EXPECT_EQ(spy.count(), 1);

    language.setLanguage(2);
    spy.clear();
    // Neither a missing nor a mistyped value changes anything.
    EXPECT_EQ(language.read(NxTest::withValue(base, QStringLiteral("Language"), QStringLiteral("1"))), 0);
    QJsonObject noValue{{QStringLiteral("Language"), QJsonObject{}}};
    EXPECT_EQ(language.read(noValue), 0);
    EXPECT_EQ(language.read(QJsonObject{}), 0);
    EXPECT_EQ(language.languageIndex(), 2);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(NxConfLanguageTest, CopiesAndAssignment)
{
    install(FOUR);
    brand(2);
    NxConfLanguage a;
    a.setLanguage(2);
    NxConfLanguage copy(a, nullptr);
    EXPECT_EQ(copy.languageList(), a.languageList());
    EXPECT_EQ(copy.languageIndex(), 2);

    NxConfLanguage b;
    QSignalSpy spy(&b, &NxConfLanguage::newLanguage);
    b = a;
    EXPECT_EQ(b.languageIndex(), 2);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(NxConfLanguageTest, ConfigurationSectionIsBuiltFromTheCatalogues)
{
    install(FOUR);
    brand(1);
    NxConfiguration configuration;
    EXPECT_EQ(configuration.language(false)->getLanguageName(), QStringLiteral("en-US"));
}
