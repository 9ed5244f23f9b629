#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Device/nxcontextdevice.h"
#include "nxbmtesthelpers.h"
#include "nxcpsession.h"
#include "nxtestbus.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace {

using NxCpTest::Session;

const std::string c_identity = "KX6103,000000001,1.21,1,1.5\n\r";

// The wait for an *IDN? that asks the board manager (the first of a session, or the first
// after an identity write): up to six blocking D-Bus calls, each through an interface built
// for it. It bounds a lost answer, not speed (benchmarks/nxscpi_bench.cpp measures that):
// D-Bus's default reply timeout, after which an unanswered call is given up anyway.
constexpr int c_boardManagerAnswerMs = 25000;

// *IDN? against the real board manager on the private bus, over the simulated board.
class IdentityOnBoardManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxConf::NxDeviceInfoSource::set(&NxCtx::NxContextDevice::GetVersions,
                                        &NxCtx::NxContextDevice::GetEepromAdjustment);
        NxBmTest::makeDefaultProfile(m_root);
        startService();
    }
    void TearDown() override
    {
        m_service.reset();
        NxConf::NxDeviceInfoSource::set({}, {});
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void startService()
    {
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }
    static bool nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    static std::unique_ptr<Session> session(bool connect = true)
    {
        return std::make_unique<Session>(NxControlPanel::NxControlPanelOptions(), connect);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

std::string askBoardManager(Session& s, size_t count)
{
    s.send("*IDN?\n");
    return s.receive(count, c_boardManagerAnswerMs);
}

TEST_F(IdentityOnBoardManager, AnswersModelWarrantyVersionAndRevisions)
{
    auto s = session();
    EXPECT_EQ(askBoardManager(*s, c_identity.size()), c_identity);
    EXPECT_EQ(s->extra(), "");
    // Kept: a second query asks the board manager nothing, even when the record went away.
    ASSERT_TRUE(nxsim({"eeprom", "erase", "0"}));
    EXPECT_EQ(s->ask("*IDN?\n", c_identity.size()), c_identity);
}

TEST_F(IdentityOnBoardManager, ErasedRecordAfterRestart)
{
    ASSERT_TRUE(nxsim({"eeprom", "erase", "0"}));
    m_service.reset();
    startService();
    auto s = session();
    const std::string blank = "Identity_EEPROM_not_initialized,1,1.5\n\r";
    EXPECT_EQ(askBoardManager(*s, blank.size()), blank);
}

TEST_F(IdentityOnBoardManager, IdentityWriteIsSeenByTheNextQuery)
{
    auto s = session();
    EXPECT_EQ(askBoardManager(*s, c_identity.size()), c_identity);
    ASSERT_TRUE(NxCtx::NxContextDevice::InitEepromIdentity());
    const std::string fresh = "KX6103,000000AAA,1.21,1,1.5\n\r";
    EXPECT_EQ(askBoardManager(*s, fresh.size()), fresh);
}

TEST_F(IdentityOnBoardManager, LxiToolsReadsTheIdentity)
{
    const QString lxi = QStandardPaths::findExecutable(QStringLiteral("lxi"));
    if (lxi.isEmpty())
        GTEST_SKIP() << "lxi-tools is not installed";
    auto s = session(false);
    QProcess tool;
    tool.start(lxi, {"scpi", "--address", "127.0.0.1", "--port", QString::number(s->port()), "--raw", "--timeout",
                     "2", "*IDN?"});
    ASSERT_TRUE(tool.waitForFinished(15000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().trimmed().toStdString(), "KX6103,000000001,1.21,1,1.5");
}

TEST_F(IdentityOnBoardManager, NetcatGetsStatusErrorsAndHelp)
{
    const QString nc = QStandardPaths::findExecutable(QStringLiteral("nc"));
    if (nc.isEmpty())
        GTEST_SKIP() << "netcat is not installed";
    auto s = session(false);
    QProcess tool;
    tool.start(nc, {"-q", "1", "-w", "5", "127.0.0.1", QString::number(s->port())});
    ASSERT_TRUE(tool.waitForStarted(5000));
    tool.write("*STB?\nFOO\nSYST:ERR?\nHELP\n");
    // Its input stays open until the answers are in: the end of a session drops what it left.
    QByteArray out;
    const int expected = 4 + 23 + 275;
    while (out.size() < expected && tool.waitForReadyRead(5000))
        out += tool.readAllStandardOutput();
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(15000));
    out += tool.readAllStandardOutput();
    EXPECT_TRUE(out.startsWith("96\n\r-113,Undefined header\n\rType 'HELP directory-entry'"))
        << out.toStdString() << tool.readAllStandardError().toStdString();
    EXPECT_EQ(out.size(), expected);
}

} // namespace
