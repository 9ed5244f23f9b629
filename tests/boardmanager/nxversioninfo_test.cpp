#include "boardmanager/Device/nxversion.h"

#include "nxsimboard.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class NxVersionInfoTest : public NxTest::InstrumentRootTest {
protected:
    // A stand-in for the installed NxApp: a script run directly, without a shell command line.
    void installApp(const QByteArray& body)
    {
        const QString path = m_root.writeFile(QStringLiteral("/opt/NxApp"), "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QObject m_object;
    NxVersion m_version{&m_object};
};

TEST_F(NxVersionInfoTest, FpgaRevisionIsHighDotLow)
{
    const struct {
        uint word;
        const char* text;
    } cases[] = {{0x0001000A, "1.10"}, {0, "0.0"}, {0x00020005, "2.5"}, {0xFFFFFFFF, "65535.65535"}};
    for (const auto& c : cases)
        EXPECT_EQ(NxVersion::fpgaRevisionText(c.word), QString::fromLatin1(c.text)) << c.word;
}

TEST_F(NxVersionInfoTest, RevisionsOfTheBoardAreReadOnce)
{
    NxSim::Board::instance().setInt("boardrev", "som", 7);
    NxSim::Board::instance().setValue("boardrev", "hps", "fail");
    NxSim::Board::instance().setInt("boardrev", "fpga", 0x0001000A);
    NxSim::Board::instance().setInt("boardrev", "measure_card", 3);
    const QVariantMap expected{{QStringLiteral("SOM"), 7u},
                               {QStringLiteral("FPGA"), QStringLiteral("1.10")},
                               {QStringLiteral("MESURE_CARD"), 3u}};
    EXPECT_EQ(m_version.getRevision(), expected);
    EXPECT_EQ(NxSim::Board::instance().intValue("boardrev", "som_reported", -1), 7);
    NxSim::Board::instance().setInt("boardrev", "hps", 1);
    EXPECT_EQ(m_version.getRevision(), expected);
}

TEST_F(NxVersionInfoTest, NoRevisionAtAllIsAskedAgain)
{
    for (const char* key : {"som", "hps", "fpga", "measure_card"})
        NxSim::Board::instance().setValue("boardrev", key, "fail");
    EXPECT_TRUE(m_version.getRevision().isEmpty());
    NxSim::Board::instance().setInt("boardrev", "hps", 2);
    EXPECT_EQ(m_version.getRevision(), (QVariantMap{{QStringLiteral("HPS"), 2u}}));
}

TEST_F(NxVersionInfoTest, SoftwareVersionsFromTheFileAndTheVersionRun)
{
    m_root.writeFile(QStringLiteral("/etc/sw_version"), "   3.4.1  \r\nsecond line\n");
    installApp("echo '  1.21  '");
    const QVariantMap map = m_version.getSoftwareVersions();
    EXPECT_EQ(map.value(QStringLiteral("BSP")), QVariant(QByteArray("3.4.1")));
    EXPECT_EQ(map.value(QStringLiteral("NxApp")), QVariant(QByteArray("1.21")));
    EXPECT_EQ(map.value(QStringLiteral("NxBoardManager")), QVariant(QCoreApplication::applicationVersion()));
    EXPECT_EQ(map.size(), 3);
}

TEST_F(NxVersionInfoTest, TheRunGetsExactlyOneArgument)
{
    installApp("[ \"$#\" = 1 ] && [ \"$1\" = -V ] && echo ok");
    EXPECT_EQ(m_version.getSoftwareVersions().value(QStringLiteral("NxApp")), QVariant(QByteArray("ok")));
}

TEST_F(NxVersionInfoTest, MissingPiecesStayMissing)
{
    m_root.writeFile(QStringLiteral("/etc/sw_version"), "");
    const QVariantMap first = m_version.getSoftwareVersions();
    EXPECT_EQ(first.value(QStringLiteral("BSP")), QVariant(QByteArray()));
    EXPECT_TRUE(first.contains(QStringLiteral("BSP")));
    EXPECT_FALSE(first.contains(QStringLiteral("NxApp")));
    installApp("echo 1.21");
    EXPECT_EQ(m_version.getSoftwareVersions(), first);
}

TEST_F(NxVersionInfoTest, AFailedOrSlowRunGivesNoAppVersion)
{
    // Only the hanging run is cut by its limit; the others get a limit no loaded machine reaches.
    const struct {
        const char* body;
        int timeoutMs;
        bool present;
    } cases[] = {{"echo 1.21; exit 3", 10000, false},
                 {"kill -SEGV $$", 10000, false},
                 {"exec sleep 30", 300, false},
                 {"true", 10000, true}};
    for (const auto& c : cases) {
        QObject object;
        NxVersion version(&object);
        version.setVersionRunTimeout(c.timeoutMs);
        installApp(c.body);
        const QVariantMap map = version.getSoftwareVersions();
        EXPECT_EQ(map.contains(QStringLiteral("NxApp")), c.present) << c.body;
        EXPECT_FALSE(map.contains(QStringLiteral("BSP"))) << c.body;
    }
}

} // namespace
