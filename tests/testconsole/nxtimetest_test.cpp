// GNSS, time sources, 1PPS and the time-mode simulation on the simulated board.
#include "nxconsoletestsupport.h"
#include "testconsole/nxtimemodetest.h"
#include "testconsole/nxtimetest.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

using namespace NxConsoleTest;
using NxTestConsole::NxConsoleInput;
using NxTestConsole::NxTimeModeTest;
using NxTestConsole::NxTimeTest;

namespace {

class TimeTests : public ConsoleTest {
protected:
    QStringList timeMenu(const QByteArray& input)
    {
        return results(run(input, [](NxConsoleInput& in) { NxTimeTest(in).menuTime(); }));
    }
    QStringList modes(const QByteArray& input)
    {
        return results(
            run(input, [this](NxConsoleInput& in) { NxTimeModeTest(in, m_clock).menuTimeModeSimulation(); }));
    }
    static uint32_t fpgaTimeUpdates() { return NxSim::Fpga::current()->status().timeUpdates; }
};

TEST(TimeTexts, QualityLastFixAndFixMode)
{
    const std::pair<int, const char*> qualities[] = {{0, "SYNCHRONIZED"}, {1, "UNREACHABLE"},
                                                     {2, "FALSETICKER"},  {3, "JITTERED"},
                                                     {4, "CANDIDATE"},    {5, "Chrony daemon com error"},
                                                     {6, "OUTLIER"},      {7, "ERROR"},
                                                     {9, "ERROR"},        {-1, "ERROR"}};
    for (const auto& [code, text] : qualities)
        EXPECT_EQ(NxTimeTest::qualityText(code), text) << code;
    const std::pair<long, const char*> ages[] = {
        {0, "0 s ago"}, {31536000, "31536000 s ago"}, {31536001, "never"}, {-1, "never"}, {-31536000, "never"}};
    for (const auto& [age, text] : ages)
        EXPECT_EQ(NxTimeTest::lastFixText(age), text) << age;
    const std::pair<int, const char*> fixes[] = {{-2, "unknow"}, {-1, "error"}, {0, "no fix"}, {1, "time only fix"},
                                                 {2, "2D-fix"},  {3, "3D-fix"}, {4, "unknow"}};
    for (const auto& [mode, text] : fixes)
        EXPECT_EQ(NxTimeTest::fixText(mode), text) << mode;
}

TEST_F(TimeTests, ReceiverChoices)
{
    NxSim::board().setInt("gnss", "period_ms", 0);
    EXPECT_EQ(timeMenu("a\nd\nm\nn\nm\nx\n"),
              (QStringList{"Operation done with success !", "Gps is connected in mode GPS 3D",
                           "\n GPS mode \"3D-fix\" , time is \"valide\" , and there is/are  9  satellites used in Nav "
                           "Solution.",
                           "\n NMEA and BINARY GPS frames Disabled !", "\n gpsWaitPvtInfo timeout !"}));
    EXPECT_EQ(NxSim::board().intValue("gnss", "antenna", -1), 1);
    NxSim::board().setInt("gnss", "mode", 1);
    EXPECT_EQ(timeMenu("d\nb\n"), QStringList{"Operation done with success !"}); // mode 1 prints nothing
    EXPECT_EQ(NxSim::board().intValue("gnss", "antenna", -1), 0);
    NxSim::board().setInt("gnss", "connected", 0);
    EXPECT_EQ(timeMenu("d\nh\n"),
              (QStringList{"Gps is NOT connected", "GNSS RTC not synchronized on any satellite !"}));
    NxSim::board().setInt("gnss", "fail", 1);
    EXPECT_EQ(timeMenu("a\ne\nm\nn\n"), (QStringList{"Failed to set antenna status", "Failed to enable PPS",
                                                     "\n gpsWaitPvtInfo returned an error !",
                                                     "\n Error to disable NMEA and BINARY GPS frames !"}));
}

TEST_F(TimeTests, GnssClock)
{
    QStringList out = timeMenu("i\nh\n");
    ASSERT_EQ(out.count(), 4);
    EXPECT_TRUE(out.at(0).startsWith("\nBefore setting GNSS RTC :  "));
    EXPECT_EQ(out.at(1), "GNSS RTC set to (1999/07/04), 05h05min05s 222ns");
    EXPECT_EQ(out.at(2), "After setting GNSS RTC  :  1999/07/04 05:05:05");
    // The clock's text cut after its sixth character.
    EXPECT_EQ(out.at(3), "Actual GNSS RTC UTC time ( 1999/0 ) is valid \n ( 9 satellites in view )");
    NxSim::board().setInt("gnss", "valid", 0);
    EXPECT_EQ(timeMenu("h\n"),
              QStringList{"Actual GNSS RTC UTC time ( 1999/0 ) may be invalid (not yet enough accurate) \n ( 9 "
                          "satellites in view )"});
}

TEST_F(TimeTests, ServersAndSources)
{
    NxSim::board().setValue("time", "chrony", "ntp");
    NxSim::board().setValue("time", "ntp_servers", "a.example");
    EXPECT_EQ(timeMenu("f\n"), QStringList());
    EXPECT_EQ(NxSim::board().value("time", "ntp_servers"), "a.example,pool.ntp.org");
    NxSim::board().setInt("time", "ntp_reachable", 0);
    // Not synchronised: every source is still listed.
    EXPECT_EQ(timeMenu("j\nk\nl\n"),
              (QStringList{"\n -> There is no time source on which to synchronize !",
                           "\n -> There is no time source on which to synchronize !",
                           "Time source( 0 ) -> a.example : quality = \"UNREACHABLE\"  last measure 0 s ago  last fix "
                           ": \"never\"",
                           "Time source( 1 ) -> pool.ntp.org : quality = \"UNREACHABLE\"  last measure 0 s ago  last "
                           "fix : \"never\"",
                           "\n -> Not synchronized !"}));
    NxSim::board().setInt("time", "ntp_reachable", 1);
    NxSim::board().setValue("time", "accuracy", "0.0012345678");
    const QStringList out = timeMenu("j\nk\nl\ng\n");
    ASSERT_EQ(out.count(), 5);
    EXPECT_EQ(out.at(0), "\n -> Currently synchronized on time source( 0 ) = a.example");
    EXPECT_EQ(out.at(1), "\n -> Currently synchronized on time source( 0 ) which is of type  ( \"NTP\" ) and named  "
                         "a.example");
    EXPECT_TRUE(out.at(2).startsWith("Time source( 0 ) -> a.example : quality = \"SYNCHRONIZED\""))
        << out.at(2).toStdString();
    EXPECT_TRUE(out.at(3).startsWith("Time source( 1 ) -> pool.ntp.org : quality = \"CANDIDATE\""));
    EXPECT_EQ(out.at(4), "\n -> Current synchronized time source has a  \"0.00123457\" s accuracy");
    EXPECT_EQ(NxSim::board().value("time", "ntp_servers"), "a.example");
    NxSim::board().setValue("time", "chrony", "stopped");
    EXPECT_EQ(timeMenu("j\nk\nl\n"), (QStringList{"getSynchronizedSrc returned TIME_SRC_ERROR !",
                                                  "\n -> getSynchronizedSrc returned an error !",
                                                  "\n -> getSyncAccuracy returned an error !"}));
}

TEST_F(TimeTests, PpsReadsTenPulsesEvenAfterAFailedSetUp)
{
    NxSim::board().setInt("pps", "period_ms", 1);
    NxSim::board().setInt("pps", "fail_init", 1);
    const QStringList out = run("", [](NxConsoleInput& in) { NxTimeTest(in).testPps(); });
    ASSERT_EQ(out.count(), 22);
    EXPECT_EQ(out.at(0), "This will get 1PPS signal for 10 secondes ...\n");
    EXPECT_EQ(out.at(1), "Failed to initialize PPS device !");
    for (int i = 2; i < 22; i += 2) {
        EXPECT_EQ(out.at(i), "Got a tick !");
        EXPECT_TRUE(out.at(i + 1).startsWith("assert( ")) << out.at(i + 1).toStdString();
        EXPECT_TRUE(out.at(i + 1).contains(" ns) clear( "));
    }
    NxSim::board().setInt("gnss", "valid", 0);
    const QStringList none = run("", [](NxConsoleInput& in) { NxTimeTest(in).testPps(); });
    EXPECT_EQ(none.count(QStringLiteral("Cannot fetch pps signal ...")), 10);
}

TEST_F(TimeTests, GpsModeSynchronisedAtTheFirstQuery)
{
    const uint32_t updates = fpgaTimeUpdates();
    EXPECT_EQ(modes("a\nx\n"),
              (QStringList{"\nSimu GPS mode : NxApp shall not set system time neither RTC time",
                           "   killing chronyd ...", "   Starting chronyd with the GPS configuration file ...",
                           "   Waitting for time synchronization with GPS ...", "[sleep 6]",
                           "\"   Successfully synchronised with GPPS\"", "End of lumetra2 modes simulation\n"}));
    EXPECT_EQ(NxSim::board().value("time", "chrony"), "gps");
    EXPECT_EQ(fpgaTimeUpdates(), updates + 1);
}

TEST_F(TimeTests, NtpModeThatNeverSynchronisesGivesUpAfter66Seconds)
{
    NxSim::board().setInt("time", "ntp_reachable", 0);
    const uint32_t updates = fpgaTimeUpdates();
    QStringList expected{"\nSimu NTP mode with a specific server : NxApp shall not set system time neither RTC time",
                         "   killing chronyd ...", "   Modifying chrony configuration with a specific server ...",
                         "   Starting chronyd with the NTP configuration file ...",
                         "   Waitting for time synchronization with NTP ..."};
    for (int n = 1; n <= 10; ++n)
        expected << "[sleep 6]" << QStringLiteral("\"   not yet synchronized, retry(%1/10) in 6s ...\"").arg(n);
    expected << "[sleep 6]"
             << "\"   Unable to synchronize with NTP after 66s, aborting !\""
             << "End of lumetra2 modes simulation\n";
    EXPECT_EQ(modes("b\n"), expected);
    EXPECT_EQ(m_clock.m_sleptSeconds, 66);
    EXPECT_EQ(fpgaTimeUpdates(), updates);
    EXPECT_EQ(NxSim::board().value("time", "ntp_server"), "pool.ntp.org");
    EXPECT_EQ(NxSim::board().value("time", "ntp_pool"), "0");
    // The pool mode, synchronised: the FPGA time follows.
    NxSim::board().setInt("time", "ntp_reachable", 1);
    const QStringList pool = modes("c\n");
    EXPECT_EQ(pool.first(), "\nSimu NTP mode with a specific pool of servers : NxApp shall not set system time neither "
                            "RTC time");
    EXPECT_TRUE(pool.contains("   Modifying chrony configuration with a specific server pool ..."));
    EXPECT_TRUE(pool.contains("\"   Successfully synchronised with pool.ntp.org\""));
    EXPECT_EQ(NxSim::board().value("time", "ntp_pool"), "1");
    EXPECT_EQ(fpgaTimeUpdates(), updates + 1);
}

TEST_F(TimeTests, ManualModeAndAnFpgaThatNeverSynchronises)
{
    NxSim::board().setValue("time", "chrony", "gps");
    NxSim::Fpga::current()->setTimeFailCount(0xFFFFFFFFu);
    QStringList expected{"\nSimu Manual mode : ", "   killing chronyd ...",
                         "   NxApp must update regularly system time according to RTC time ...", "[sleep 2]",
                         "   Once system time is up to date, FPGA can be synchronised ..."};
    for (int n = 0; n < 30; ++n)
        expected << "Failed to synchronize FPGA time !";
    expected << "\"Impossible to synchronize FPGA (30 tries)\""
             << "End of lumetra2 modes simulation\n";
    EXPECT_EQ(modes("d\n"), expected);
    NxSim::Fpga::current()->setTimeFailCount(0);
    EXPECT_EQ(NxSim::board().value("time", "chrony"), "stopped");
    // Another letter only closes the simulation; an empty line prints only the menu.
    EXPECT_EQ(modes("z\n\n"), QStringList{"End of lumetra2 modes simulation\n"});
}

} // namespace
