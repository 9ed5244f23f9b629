// The language catalogues as the build compiles them: the title keys written with a trailing
// underscore read without it.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace NxCatalogueTitlesTestCases {

// Tries each name on the PATH and then in the Qt 5 directory before moving on to the next name, so
// a lrelease-qt5 in either place wins over a plain lrelease. Returns an empty string when neither
// is found.
QString catalogueCompiler()
{
    for (const char* name : {"lrelease-qt5", "lrelease"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
        const QString qt5 = QStandardPaths::findExecutable(QString::fromLatin1(name), {QStringLiteral("/usr/lib/qt5/bin")});
        if (!qt5.isEmpty())
            return qt5;
    }
    return QString();
}

// Compiles each source catalogue into a temporary folder and loads the result, so the check covers
// the .ts text as it stands in the source tree. The folder is removed when the test ends.
TEST(NxCatalogueTitlesTest, VrmsAndArmsKeysReadWithoutTheUnderscore)
{
    const QString lrelease = catalogueCompiler();
    ASSERT_FALSE(lrelease.isEmpty()) << "the build needs lrelease too";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (const char* catalogue : {"nx_en-GB", "nx_en-US"}) {
        SCOPED_TRACE(catalogue);
        const QString ts = QStringLiteral(NX_SOURCE_DIR "/src/application/languages/") +
                           QString::fromLatin1(catalogue) + QStringLiteral(".ts");
        const QString qm = out.filePath(QString::fromLatin1(catalogue) + QStringLiteral(".qm"));
        // QProcess::execute returns a negative value when the program can't start or crashes, so
        // only 0 means that the .qm was written.
        ASSERT_EQ(QProcess::execute(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}), 0);
        QTranslator translator;
        ASSERT_TRUE(translator.load(qm));
        EXPECT_EQ(translator.translate("QObject", "VRMS_"), QStringLiteral("VRMS"));
        EXPECT_EQ(translator.translate("QObject", "ARMS_"), QStringLiteral("ARMS"));
        // Other keys are left to the source text.
        EXPECT_TRUE(translator.translate("QObject", "DIPS").isEmpty());
    }
}

} // namespace NxCatalogueTitlesTestCases
