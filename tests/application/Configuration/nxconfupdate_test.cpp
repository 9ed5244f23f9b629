#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxinstrumentsource.h"
#include "Configuration/nxmodelsource.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>

using NxConf::NxConfUpdate;

namespace {

class NxConfUpdateTest : public NxTest::InstrumentRootTest {
protected:
    NxConfUpdateTest()
    {
        m_root.makeDir("/tmp/User_part");
        setIdentity(QStringLiteral("KX"), 0x6103);
        m_update.setClock([this] { return m_now; });
        m_update.setDownloader([this](QString const& url, QString const& target) {
            ++m_downloads;
            m_url = url;
            m_target = target;
            if (!m_serverVersion.isNull()) {
                QFile file(target);
                if (file.open(QIODevice::WriteOnly))
                    file.write(m_serverVersion.toUtf8());
            }
            return m_exitStatus;
        });
    }

    ~NxConfUpdateTest() override
    {
        NxConf::NxInstrumentSource::setIdentity({});
        NxConf::NxModelSource::set({});
    }
    static void setIdentity(QString const& brand, uint16_t model)
    {
        NxConf::NxInstrumentSource::setIdentity([brand] {
            return NxConf::NxInstrumentSource::Identity{brand, QStringLiteral("1234")};
        });
        NxConf::NxModelSource::set([model] { return model; });
    }

    void writeCache(QByteArray const& content) { m_root.writeFile(NxConfUpdate::CACHE_FILE, content); }
    QByteArray cache() const
    {
        QFile file(m_root.host(NxConfUpdate::CACHE_FILE));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void check()
    {
        m_update.checkFirmwareVersion();
        m_update.waitForCheck();
    }
    // Nothing of a download stays in /tmp.
    QStringList leftovers() const
    {
        return QDir(m_root.host("/tmp")).entryList(QStringList{"nx-update-*"}, QDir::AllEntries | QDir::Hidden);
    }

    NxConfUpdate m_update;
    qint64 m_now = 1500;
    int m_downloads = 0;
    int m_exitStatus = 0;
    QString m_serverVersion;
    QString m_url;
    QString m_target;
};

TEST(NxConfUpdateVersion, NewerThanTheApplication)
{
    struct Case {
        const char* version;
        bool newer;
    };
    const Case cases[] = {{"1.21.1", true}, {"1.22", true},    {"2", true},      {"1.30", true},
                          {"1.21", false},  {"1.21.0", false}, {"1.3", false},   {"1", false},
                          {"", false},      {"abc", false},    {"1.x.5", false}, {"0.99.9", false}};
    for (Case const& c : cases)
        EXPECT_EQ(NxConfUpdate::isNewerVersion(QString::fromLatin1(c.version), QStringLiteral("1.21")), c.newer)
            << c.version;
}

TEST(NxConfUpdateVersion, OnlyHttpsUrls)
{
    EXPECT_TRUE(NxConfUpdate::isAcceptedUrl(QStringLiteral("https://update.example.com/fw")));
    for (const char* url : {"http://update.example.com/fw", "file:///etc/passwd", "https://", "-o/etc/x",
                            "https://a.example.com/ b", "ftp://x", "https://x.example.com/\n-K"})
        EXPECT_FALSE(NxConfUpdate::isAcceptedUrl(QString::fromLatin1(url))) << url;
}

TEST_F(NxConfUpdateTest, ValidCacheDecidesWithoutDownload)
{
    writeCache("1000\n2000\n1.22\n");
    QSignalSpy spy(&m_update, &NxConfUpdate::newPackageAvailable);
    check();
    EXPECT_EQ(m_downloads, 0);
    EXPECT_EQ(m_update.packageAvailable(), NxConf::UPDATE_SERVER);
    EXPECT_EQ(spy.count(), 1);

    NxConfUpdate other;
    other.setClock([] { return 1500; });
    other.setDownloader([](QString const&, QString const&) { return 0; });
    m_root.writeFile(NxConfUpdate::CACHE_FILE, "1000\n2000\n1.21.0\n");
    other.checkFirmwareVersion();
    other.waitForCheck();
    EXPECT_EQ(other.packageAvailable(), NxConf::UPDATE_NONE);
}

TEST_F(NxConfUpdateTest, StaleOrZeroCacheAsksTheServer)
{
    for (auto const& [content, now] : {std::pair<QByteArray, qint64>{"1000\n2000\n1.22\n", 2500},
                                       {"1000\n2000\n1.22\n", 999},
                                       {"0\n2000\n1.22\n", 1500},
                                       {"x\n2000\n1.22\n", 1500}}) {
        SCOPED_TRACE(content.toStdString());
        writeCache(content);
        m_now = now;
        const int before = m_downloads;
        check();
        EXPECT_EQ(m_downloads, before + 1);
    }
}

TEST_F(NxConfUpdateTest, ServerVersionRewritesTheCache)
{
    m_serverVersion = QStringLiteral("1.30\nrelease notes\n");
    m_now = 5000;
    QSignalSpy spy(&m_update, &NxConfUpdate::newPackageAvailable);
    check();
    ASSERT_EQ(m_downloads, 1);
    EXPECT_EQ(m_url, "https://update.tervane.com/firmware/KX/6103/Nx-firmware-version");
    EXPECT_TRUE(m_target.endsWith("/Nx-firmware-version"));
    EXPECT_EQ(cache(), QByteArray("5000\n869000\n1.30\n"));
    EXPECT_EQ(m_update.packageAvailable(), NxConf::UPDATE_SERVER);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(QFile::exists(m_target));
    EXPECT_TRUE(leftovers().isEmpty());

    // Now valid for ten days: no further download.
    m_now = 5000 + 864000;
    check();
    EXPECT_EQ(m_downloads, 1);
}

// The folder asked names the instrument's own brand and model; without either there is no
// folder to ask, and the cache stays as it was.
TEST_F(NxConfUpdateTest, ServerFolderNamesTheInstrumentsBrandAndModel)
{
    struct Case {
        const char* brand;
        uint16_t model;
        const char* url; // nullptr: no download
    };
    const Case cases[] = {
        {"KX", 0x6103, "https://update.tervane.com/firmware/KX/6103/Nx-firmware-version"},
        {"BRELCO", 0x6101, "https://update.tervane.com/firmware/BRELCO/6101/Nx-firmware-version"},
        {"KX", 0x6107, "https://update.tervane.com/firmware/KX/6107/Nx-firmware-version"},
        {"BRELCO", 0, nullptr},
        {"", 0x6103, nullptr},
    };
    writeCache("0\n0\n\n");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.brand + std::to_string(c.model));
        setIdentity(QString::fromLatin1(c.brand), c.model);
        m_url.clear();
        const int before = m_downloads;
        check();
        EXPECT_EQ(m_downloads, before + (c.url ? 1 : 0));
        EXPECT_EQ(m_url, c.url ? QString::fromLatin1(c.url) : QString());
        EXPECT_EQ(cache(), QByteArray("0\n0\n\n"));
    }
}

TEST_F(NxConfUpdateTest, OlderOrEmptyServerVersionIsCachedButNotNewer)
{
    m_serverVersion = QStringLiteral("");
    check();
    EXPECT_EQ(cache(), QByteArray("1500\n865500\n\n"));
    EXPECT_EQ(m_update.packageAvailable(), NxConf::UPDATE_NONE);
}

TEST_F(NxConfUpdateTest, FailedDownloadChangesNothing)
{
    writeCache("1000\n2000\n1.22\n");
    m_now = 2500;
    m_serverVersion = QStringLiteral("9.0"); // a partial file: must not count
    m_exitStatus = 22;
    check();
    EXPECT_EQ(m_downloads, 1);
    EXPECT_EQ(cache(), QByteArray("1000\n2000\n1.22\n"));
    EXPECT_EQ(m_update.packageAvailable(), NxConf::UPDATE_NONE);
    EXPECT_TRUE(leftovers().isEmpty());

    m_exitStatus = 0;
    m_serverVersion = QString(); // success reported, no file
    check();
    EXPECT_EQ(cache(), QByteArray("1000\n2000\n1.22\n"));
}

TEST_F(NxConfUpdateTest, ServerOverrideFileFirstLineTrimmed)
{
    m_root.writeFile(NxConfUpdate::SERVER_OVERRIDE_FILE, "  https://mirror.example.com/fw   \nsecond\n");
    check();
    EXPECT_EQ(m_url, QStringLiteral("https://mirror.example.com/fw/Nx-firmware-version"));

    m_root.writeFile(NxConfUpdate::SERVER_OVERRIDE_FILE, "http://mirror.example.com/fw\n");
    const int before = m_downloads;
    check();
    EXPECT_EQ(m_downloads, before); // refused before any download
}

TEST_F(NxConfUpdateTest, RealDownloaderFailsCleanlyWithoutNetwork)
{
    NxConfUpdate update;
    update.setServerUrl(QStringLiteral("https://127.0.0.1:1/fw"));
    writeCache("1000\n2000\n1.22\n");
    update.setClock([] { return 2500; });
    update.checkFirmwareVersion();
    update.waitForCheck();
    EXPECT_EQ(cache(), QByteArray("1000\n2000\n1.22\n"));
    EXPECT_EQ(update.packageAvailable(), NxConf::UPDATE_NONE);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_NE(NxConfUpdate::runCurl(QStringLiteral("https://127.0.0.1:1/x"), m_root.host("/tmp/x")), 0);
    EXPECT_FALSE(QFile::exists(m_root.host("/tmp/x")));
}

TEST_F(NxConfUpdateTest, SetAlwaysEmitsAndCopiesStaySilent)
{
    QSignalSpy spy(&m_update, &NxConfUpdate::newPackageAvailable);
    m_update.setPackageAvailable(NxConf::UPDATE_NONE);
    m_update.setPackageAvailable(NxConf::UPDATE_NONE);
    EXPECT_EQ(spy.count(), 2);
    NxConfUpdate other;
    other.setPackageAvailable(NxConf::UPDATE_USB);
    m_update = other;
    EXPECT_EQ(m_update.packageAvailable(), NxConf::UPDATE_USB);
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
