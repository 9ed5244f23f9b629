/*
 * Checks time synchronisation, the GNSS receiver, the PPS device, GPIO lines and the C library's
 * clock calls against the simulated board, with the nxsim tool setting the conditions. The board
 * clock is held as an offset from the host clock, stored as clock_offset_ns. Synchronising or
 * setting the time changes that offset, and the tests compare with NxSim::Board::realtimeNs to see
 * that the host's own clock did not move. The last test covers the tool's handling of bad
 * arguments.
 */
#include "dhcomgpio.h"
#include "nxpps.h"
#include "nxsimboard.h"
#include "nxsimtestsupport.h"
#include "nxtime.h"

#include <QProcess>

#include <cstring>
#include <ctime>
#include <string>

#include <sys/time.h>

using namespace NxSimTest;

namespace {
NxSim::Board& timeBoard()
{
    return NxSim::Board::instance();
}

// Returns the name and passes the call's own result out through result: 1 is synchronised, 0 is
// running without a usable source, -1 is not running. The preset text makes a buffer that was not
// written easy to recognise.
std::string syncedName(NxTime& t, int* result)
{
    char name[25] = "untouched";
    *result = t.getSynchronizedSrc(name, sizeof name);
    return name;
}
} // namespace

TEST_F(BoardTest, TimeDaemonStatesAndSourceNames)
{
    NxTime t;
    ASSERT_EQ(t.init(), 0);
    int rc = 0;
    syncedName(t, &rc);
    EXPECT_EQ(rc, -1); // not running
    double acc = 0;
    EXPECT_LT(t.getSyncAccuracy(&acc), 0);

    ASSERT_EQ(t.chronyStartPPS(), 0);
    EXPECT_EQ(syncedName(t, &rc), "PPS");
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(t.getSyncAccuracy(&acc), 1);
    EXPECT_LT(acc, 0.2);

    ASSERT_EQ(t.chronyTerminate(1000), 0);
    ASSERT_EQ(t.chronySetNTPserver("pool.ntp.org", 1, 6, true), 0);
    ASSERT_EQ(t.chronyStartNTP(), 0);
    EXPECT_EQ(syncedName(t, &rc), "pool.ntp.org");
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(nxsim({"set", "time", "ntp_reachable", "0"}).exitCode, 0);
    syncedName(t, &rc);
    // The daemon still runs, so losing its server gives 0 and not the -1 of a stopped daemon.
    EXPECT_EQ(rc, 0);
    char name[25];
    unsigned long last = 9;
    long age = 9;
    EXPECT_EQ(t.getSrcQuality(0, name, sizeof name, &last, &age), 1); // unreachable
    // Index 5 has no source behind it, which is told apart (-1) from a source that exists but
    // cannot be reached (1).
    EXPECT_EQ(t.getSrcQuality(5, name, sizeof name, &last, &age), -1);

    // Started without terminating the NTP run first; the GPS source takes over, as the name below
    // shows.
    ASSERT_EQ(t.chronyStartGPS(), 0);
    EXPECT_EQ(syncedName(t, &rc), "GPPS");
    ASSERT_EQ(nxsim({"gnss", "fix", "none"}).exitCode, 0);
    syncedName(t, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(t.get_nb_sources(), 2);
    // Both start at values other than the expected SRC_GPS and 0, so the checks after the fix
    // returns prove that the call filled them in.
    e_src_type type = SRC_NTP;
    int index = -1;
    EXPECT_EQ(t.OLD_getSynchronizedSrc(&type, name, sizeof name, &index), 0);
    ASSERT_EQ(nxsim({"gnss", "fix", "3d", "7"}).exitCode, 0);
    EXPECT_EQ(t.OLD_getSynchronizedSrc(&type, name, sizeof name, &index), 1);
    EXPECT_EQ(type, SRC_GPS);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(name, "GPPS");
}

TEST_F(BoardTest, SourceNameIsCutToTheBuffer)
{
    NxTime t;
    ASSERT_EQ(t.chronySetNTPserver("a-rather-long-server-name.example.org", 1, 6, false), 0);
    ASSERT_EQ(t.chronyStartNTP(), 0);
    char name[8];
    // Filling the buffer first reveals a missing terminator: of eight bytes, seven hold "a-rathe"
    // and the last must be NUL. Cutting the name is not an error, so the result is still 1.
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(t.getSynchronizedSrc(name, sizeof name), 1);
    EXPECT_STREQ(name, "a-rathe");
}

TEST_F(BoardTest, ServerNamesThatAreNotHostNamesAreRefused)
{
    NxTime t;
    ASSERT_EQ(t.chronyStartNTP(), 0);
    // A host name may have at most 253 characters in text form, so 254 is the shortest that is too
    // long. The string must outlive the array below, which keeps a pointer into it.
    const std::string tooLong(254, 'a');
    const char* refused[] = {"", "a b", "host;reboot", "$(id)", "a\nb", "../x", tooLong.c_str(), nullptr};
    for (const char* host : refused) {
        EXPECT_NE(t.chronySetNTPserver(host, 1, 6, false), 0) << (host ? host : "null");
        EXPECT_NE(t.addNTPserver(host, 1, 6, 25, false), 0) << (host ? host : "null");
    }
    EXPECT_EQ(timeBoard().value("time", "ntp_server"), "");
    EXPECT_EQ(t.addNTPserver("0.pool.ntp.org", 1, 6, 25, false), 0);
    // An IPv6 address is accepted too, colons included.
    EXPECT_EQ(t.addNTPserver("fe80::1", 1, 6, 25, false), 0);
    EXPECT_EQ(t.get_nb_sources(), 2);
    EXPECT_EQ(t.removeNTPserver("0.pool.ntp.org"), 0);
    // Removing a server that is already gone fails and leaves the other one in the list.
    EXPECT_NE(t.removeNTPserver("0.pool.ntp.org"), 0);
    EXPECT_EQ(t.get_nb_sources(), 1);
}

TEST_F(BoardTest, SynchronisationDisciplinesTheBoardClockAndLeavesTheHostAlone)
{
    const long long second = 1000000000LL;
    // The board set two hours and 0.3 s ahead (or a day and 0.7 s behind): a pulse per second
    // only moves the second onto the pulse; a GNSS fix or an NTP server puts the time right.
    struct Case {
        const char* source;
        long long setOffset;
        // With a pulse alone, the offset goes to the nearest whole second: 7200.3 s becomes 7200
        // s, 7200.7 s becomes 7201 s and -86400.7 s becomes -86401 s. The hour may stay wrong,
        // because a pulse does not say which second it marks. With gps and ntp the offset becomes
        // 0.
        long long keptOffset;
    } cases[] = {
        {"pps", 7200 * second + 300000000LL, 7200 * second},
        {"pps", 7200 * second + 700000000LL, 7201 * second},
        {"pps", -86400 * second - 700000000LL, -86401 * second},
        {"pps", 0, 0},
        {"gps", 7200 * second + 300000000LL, 0},
        {"ntp", -86400 * second, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.setOffset));
        timeBoard().setBoardTimeNs(NxSim::Board::realtimeNs() + c.setOffset);
        const int64_t hostBefore = NxSim::Board::realtimeNs();
        NxTime t;
        // Stops the daemon left by the previous case. In the first case none has been started, and
        // the call must still return 0.
        ASSERT_EQ(t.chronyTerminate(1000), 0);
        if (std::string(c.source) == "ntp") {
            ASSERT_EQ(t.chronySetNTPserver("0.pool.ntp.org", 1, 6, true), 0);
            ASSERT_EQ(t.chronyStartNTP(), 0);
        } else {
            ASSERT_EQ(std::string(c.source) == "pps" ? t.chronyStartPPS() : t.chronyStartGPS(), 0);
        }
        char name[25];
        ASSERT_EQ(t.getSynchronizedSrc(name, sizeof name), 1);
        // The offset was set from two readings of the host clock: within a millisecond of the asked one.
        const long long kept = timeBoard().int64Value("time", "clock_offset_ns", 0);
        EXPECT_NEAR(double(kept), double(c.keptOffset), 1e6);
        // The remainder is compared exactly: the millisecond allowed above covers which second was
        // reached, not a leftover fraction.
        EXPECT_EQ(kept % second, 0);
        // Disciplined again, the clock stays where it is.
        ASSERT_EQ(t.getSynchronizedSrc(name, sizeof name), 1);
        EXPECT_EQ(timeBoard().int64Value("time", "clock_offset_ns", 0), kept);
        const int64_t hostAfter = NxSim::Board::realtimeNs();
        EXPECT_GE(hostAfter, hostBefore);
        // The smallest shift tried is two hours, so a minute is enough to tell a moved host clock
        // from a slow run.
        EXPECT_LT(hostAfter - hostBefore, 60LL * second);
    }
}

TEST_F(BoardTest, TheProgramsClockIsTheBoardsClock)
{
    const long long second = 1000000000LL;
    const int64_t host = NxSim::Board::realtimeNs();
    timeBoard().setBoardTimeNs(host + 400LL * 86400 * second); // more than a year ahead
    timespec ts{};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &ts), 0);
    const long long seen = (long long)ts.tv_sec * second + ts.tv_nsec;
    // Host and program clock are read one after the other; the 5 s allow for the time in between
    // and are tiny beside 400 days.
    EXPECT_NEAR(double(seen - host), double(400LL * 86400 * second), 5.0 * second);
    timeval tv{};
    ASSERT_EQ(::gettimeofday(&tv, nullptr), 0);
    EXPECT_NEAR(double(tv.tv_sec), double(seen / second), 5.0);
    EXPECT_NEAR(double(::time(nullptr)), double(seen / second), 5.0);
    // The monotonic clock is the host's.
    timespec mono{}, hostMono{};
    ASSERT_EQ(::clock_gettime(CLOCK_MONOTONIC, &mono), 0);
    // hostClock gives the host's reading directly, to compare with what the ordinary call
    // returned.
    ASSERT_EQ(NxSim::Board::hostClock(CLOCK_MONOTONIC, &hostMono), 0);
    EXPECT_NEAR(double(hostMono.tv_sec), double(mono.tv_sec), 5.0);

    // Set through the C library's call, the board clock is what the program reads next.
    timeval set{};
    // Three days before the host's time, and so more than 400 days before the board time set
    // above: the call must replace the earlier offset, not add to it.
    set.tv_sec = time_t(host / second - 3 * 86400);
    ASSERT_EQ(::settimeofday(&set, nullptr), 0);
    EXPECT_NEAR(double(::time(nullptr)), double(set.tv_sec), 5.0);
    EXPECT_NEAR(double(NxSim::Board::realtimeNs()), double(host), 60.0 * second); // the host's is untouched
}

// A library thread may read the clock while the program ends, after its static objects are
// destroyed: the board's clock and scenario are still read then, and read right.
TEST_F(BoardTest, TheBoardsClockIsReadUntilTheProgramsVeryEnd)
{
    // Run once with no shift and once with 400 days; the program must print the same number of
    // days back.
    for (const char* days : {"0", "400"}) {
        SCOPED_TRACE(days);
        QProcess program;
        program.start(QStringLiteral(NX_LATE_CLOCK_BIN), {QString::fromLatin1(days)});
        ASSERT_TRUE(program.waitForFinished(20000));
        const QByteArray errors = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        // A memory error during shutdown might leave the exit code alone, so the error output is
        // searched for a sanitizer report as well.
        EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
        EXPECT_EQ(program.readAllStandardOutput().trimmed().toStdString(), days);
    }
}

TEST_F(BoardTest, NavigationFramesFollowTheSimulatedFix)
{
    ASSERT_EQ(nxsim({"set", "gnss", "period_ms", "0"}).exitCode, 0);
    NxTime t;
    bool valid = false;
    e_gpsmode mode = GPS_MODE_ERROR;
    unsigned char sats = 0;
    // The three outputs start at false, an error mode and 0, so a call that returned 0 without
    // filling them would fail the checks below.
    ASSERT_EQ(t.gpsWaitPvtInfo(&valid, &mode, &sats, 2000), 0);
    EXPECT_TRUE(valid);
    EXPECT_EQ(mode, GPS_MODE_3D);
    EXPECT_EQ(sats, 9);

    ASSERT_EQ(nxsim({"gnss", "fix", "2d", "4"}).exitCode, 0);
    ASSERT_EQ(t.gpsWaitPvtInfo(&valid, &mode, &sats, 2000), 0);
    EXPECT_EQ(mode, GPS_MODE_2D);
    EXPECT_EQ(sats, 4);
    EXPECT_EQ(t.gpsGetMode(), 2);
    EXPECT_EQ(t.gpsGetNbSat(), 4);
    EXPECT_TRUE(t.gpsIsValidRTC());

    ASSERT_EQ(nxsim({"gnss", "disconnect"}).exitCode, 0);
    // A disconnected receiver gives -9, while the fail setting below gives -1 even though the
    // receiver is still disconnected.
    EXPECT_EQ(t.gpsWaitPvtInfo(&valid, &mode, &sats, 0), -9);
    EXPECT_EQ(t.gpsGetMode(), 0);
    EXPECT_EQ(t.gpsGetNbSat(), 0);
    ASSERT_EQ(nxsim({"set", "gnss", "fail", "1"}).exitCode, 0);
    EXPECT_EQ(t.gpsWaitPvtInfo(&valid, &mode, &sats, 0), -1);
    EXPECT_NE(NxTime::gpsEnableAntenna(true), 0);
}

TEST_F(BoardTest, GnssClockCanBeSet)
{
    NxTime t;
    ASSERT_EQ(t.gpsSetGnssRTC(1999, 7, 4, 5, 5, 5, 222), 0);
    char text[32];
    ASSERT_EQ(t.getGnssRtcTime(text), 0);
    // The first 16 characters stop at the minute, so seconds that pass between setting and reading
    // do not matter.
    EXPECT_EQ(std::string(text).substr(0, 16), "1999/07/04 05:05");
    // Month 13 and hour 24 are each one past the end of their range.
    EXPECT_NE(t.gpsSetGnssRTC(1999, 13, 4, 5, 5, 5, 0), 0);
    EXPECT_NE(t.gpsSetGnssRTC(1999, 7, 4, 24, 5, 5, 0), 0);
}

TEST_F(BoardTest, PpsPulsesOnlyWithAFix)
{
    ASSERT_EQ(nxsim({"set", "pps", "period_ms", "1"}).exitCode, 0);
    NxPPS pps;
    ASSERT_EQ(pps.initDevice(), 0);
    ASSERT_EQ(pps.getSignal(), 0);
    pps_fdata data{};
    ASSERT_EQ(pps.getSignalTimeStamp(&data), 0);
    // A large lower bound: a time counted from the start of the program or the machine would fall
    // far below it.
    EXPECT_GT(data.info.assert_tu.sec, 1500000000LL);
    EXPECT_EQ(data.info.assert_sequence, 1u);
    // Seconds and nanoseconds are joined before comparing, because the clear edge may fall in the
    // next second and then have the smaller nanosecond part.
    EXPECT_GT(data.info.clear_tu.sec * 1000000000LL + data.info.clear_tu.nsec,
              data.info.assert_tu.sec * 1000000000LL + data.info.assert_tu.nsec);
    ASSERT_EQ(nxsim({"gnss", "fix", "none"}).exitCode, 0);
    // The device was opened while there was a fix; losing the fix stops its pulses without closing
    // it.
    EXPECT_LT(pps.getSignal(), 0);
    ASSERT_EQ(nxsim({"set", "pps", "present", "0"}).exitCode, 0);
    EXPECT_LT(NxPPS().initDevice(), 0);
}

TEST_F(BoardTest, GpioLinesReadBackOrAsForced)
{
    EXPECT_EQ(get_gpio_value(115), -1); // not exported
    EXPECT_NE(set_gpio_value(115, 1), 0);
    ASSERT_EQ(export_gpio_to_userspace(115), 0);
    EXPECT_EQ(set_gpio_direction(115, 0), 0);
    EXPECT_EQ(set_gpio_value(115, 1), 0);
    EXPECT_EQ(get_gpio_value(115), 1);
    EXPECT_EQ(set_gpio_value(115, 0), 0);
    EXPECT_EQ(get_gpio_value(115), 0);
    ASSERT_EQ(nxsim({"gpio", "115", "1"}).exitCode, 0);
    // The forced level wins over the 0 written last. Once the line is freed, that written 0 is
    // read again.
    EXPECT_EQ(get_gpio_value(115), 1);
    ASSERT_EQ(nxsim({"gpio", "115", "free"}).exitCode, 0);
    EXPECT_EQ(get_gpio_value(115), 0);
    EXPECT_NE(export_gpio_to_userspace(-1), 0);
}

TEST_F(BoardTest, ToolRefusesMalformedInput)
{
    // Exit code 2 stands for refused arguments. The rows cover no arguments at all, numbers just
    // out of range (key 32 has no bit in a 32-bit word, 0x10000 does not fit a 16-bit address),
    // trailing characters, unknown words, and section or key names that contain path separators.
    const QStringList bad[] = {{},
                               {"key", "press", "32"},
                               {"key", "press", "3x"},
                               {"battery", "101"},
                               {"media", "insert", "floppy"},
                               {"set", "../../etc", "x", "1"},
                               {"set", "time", "a/b", "1"},
                               {"reg", "set", "0x10000", "1"},
                               {"fpga", "ready", "maybe"}};
    for (const QStringList& args : bad)
        EXPECT_EQ(nxsim(args).exitCode, 2) << args.join(' ').toStdString();
    EXPECT_EQ(nxsim({"--help"}).exitCode, 0);
}
