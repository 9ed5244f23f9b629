/*
 * Starts the board manager as a separate process on a private system bus and checks the battery
 * query's answers as a control panel session receives them. The fixture provides the configuration
 * and the default profile first. A test then sets the simulated board with nxsim, calls
 * startService and opens a Session, in that order. A test that needs the board manager absent
 * leaves startService out.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "nxbmtesthelpers.h"
#include "nxcpsession.h"
#include "nxtestbus.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <regex>
#include <string>

namespace {

using NxCpTest::Session;

// TEST:BATtery:STATE? against the real board manager on the private bus, over the simulated board.
class BatteryStateOnBoardManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxBmTest::makeDefaultProfile(m_root);
    }
    void TearDown() override
    {
        // Ends the service while the bus and the instrument root, which are members, still exist.
        m_service.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void startService()
    {
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }
    // True needs an end within 10 s, a normal exit and code 0; a tool that cannot start gives
    // false as well.
    static bool nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    // Reads byte by byte, so nothing after the "\n\r" is taken from the next answer. When no byte
    // comes, it returns the part it has and the caller's comparison fails.
    static std::string line(Session& s)
    {
        std::string out;
        while (out.size() < 2 || out.compare(out.size() - 2, 2, "\n\r") != 0) {
            const std::string c = s.receive(1, 5000);
            if (c.empty())
                break;
            out += c;
        }
        return out;
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

TEST_F(BatteryStateOnBoardManager, ChargerOnBelowSixtyPercent)
{
    ASSERT_TRUE(nxsim({"charger", "on"}));
    ASSERT_TRUE(nxsim({"battery", "50"}));
    startService();
    Session s(NxControlPanel::NxControlPanelOptions{});
    ASSERT_TRUE(s.connected());
    ASSERT_TRUE(s.send("TEST:BAT:STATE?\n"));
    const std::string answer = line(s);
    // The charge of 50 falls in the band "inf-60"; the last field may be any whole number.
    EXPECT_TRUE(std::regex_match(answer, std::regex("1,inf-60,[0-9]+\n\r"))) << answer;
    ASSERT_TRUE(s.send("SYST:ERR?\n"));
    EXPECT_EQ(line(s), "0,No error \n\r");
}

// The board manager still answers, with what it knows: an unknown battery and no voltage.
TEST_F(BatteryStateOnBoardManager, FailingGaugeAnswersUnknown)
{
    ASSERT_TRUE(nxsim({"battery", "fail"}));
    startService();
    Session s(NxControlPanel::NxControlPanelOptions{});
    ASSERT_TRUE(s.connected());
    ASSERT_TRUE(s.send("TEST:BAT:STATE?\n"));
    EXPECT_EQ(line(s), "0,unknown,0\n\r");
}

TEST_F(BatteryStateOnBoardManager, NoBoardManagerIsAnExecutionError)
{
    Session s(NxControlPanel::NxControlPanelOptions{});
    ASSERT_TRUE(s.connected());
    // The failed query sends no line of its own, so the first line read is already the answer to
    // SYST:ERR?.
    ASSERT_TRUE(s.send("TEST:BAT:STATE?\nSYST:ERR?\n"));
    EXPECT_EQ(line(s), "-200,Execution error\n\r");
    ASSERT_TRUE(s.send("TEST2:BAT:STATE?\nSYST:ERR?\n"));
    EXPECT_EQ(line(s), "-114,Header suffix out of range\n\r");
}

} // namespace
