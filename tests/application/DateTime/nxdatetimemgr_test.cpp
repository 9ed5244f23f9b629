#include "Common/nxeventlog.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "DateTime/nxdatetimemgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/time.h>

namespace {

using namespace NxTimeApp;
using NxConf::NxDateTimeSource;

// What the scripted board answers, and what it was asked.
struct Script {
    struct Source {
        int rc;
        std::string name;
        int accuracyRc;
        double accuracy;
    };
    struct Frame {
        int rc;
        bool valid;
        e_gpsmode mode;
        unsigned char satellites;
    };

    std::mutex mutex;
    std::vector<std::string> calls;
    std::deque<Source> sources;
    Source lastSource{1, "PPS", 1, 0.01};
    std::deque<Frame> frames;
    Frame lastFrame{0, true, GPS_MODE_3D, 8};
    std::deque<int> socResults;
    int socDefault = 0;
    int socCalls = 0;
    int terminateRc = 0;
    int libraries = 0;
    int64_t queryCostMs = 0;
    int64_t nowMs = 0;
    std::vector<int64_t> sleeps;
    std::vector<int64_t> clockSettings;

    void record(std::string call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
    }
    std::vector<std::string> callsCopy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    int count(std::string const& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

class FakeLibrary : public NxTimeLibrary {
public:
    explicit FakeLibrary(std::shared_ptr<Script> s) : m_s(std::move(s)) {}

    int init() override { return note("init"); }
    int gpsDisableFrames() override { return note("gpsDisableFrames"); }
    int gpsSetPMconfig(bool a, bool b, bool c) override
    {
        return note("gpsSetPMconfig " + bits(a) + bits(b) + bits(c));
    }
    int gpsEnableAntenna(bool on) override { return note("gpsEnableAntenna " + bits(on)); }
    int gpsEnablePPS(bool e, bool l) override { return note("gpsEnablePPS " + bits(e) + bits(l)); }
    int chronyTerminate(int ms) override
    {
        note("chronyTerminate " + std::to_string(ms));
        std::lock_guard<std::mutex> lock(m_s->mutex);
        return m_s->terminateRc;
    }
    int chronySetNTPserver(const char* host, unsigned int minPoll, unsigned int maxPoll, bool pool) override
    {
        return note(std::string("chronySetNTPserver ") + host + " " + std::to_string(minPoll) + " " +
                    std::to_string(maxPoll) + " " + bits(pool));
    }
    int chronyStartNTP() override { return note("chronyStartNTP"); }
    int chronyStartPPS() override { return note("chronyStartPPS"); }
    int chronyStartGPS() override { return note("chronyStartGPS"); }
    int gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int timeoutMs) override
    {
        note("gpsWaitPvtInfo " + std::to_string(timeoutMs));
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // keeps an endless watcher cool
        std::lock_guard<std::mutex> lock(m_s->mutex);
        Script::Frame f = m_s->lastFrame;
        if (!m_s->frames.empty()) {
            f = m_s->frames.front();
            m_s->frames.pop_front();
        }
        if (f.rc == 0) {
            *valid = f.valid;
            *mode = f.mode;
            *satellites = f.satellites;
        }
        return f.rc;
    }
    int getSynchronizedSrc(char* name, unsigned int size) override
    {
        note("getSynchronizedSrc");
        std::lock_guard<std::mutex> lock(m_s->mutex);
        m_s->nowMs += m_s->queryCostMs;
        if (!m_s->sources.empty()) {
            m_s->lastSource = m_s->sources.front();
            m_s->sources.pop_front();
        }
        std::strncpy(name, m_s->lastSource.name.c_str(), size);
        return m_s->lastSource.rc;
    }
    int getSyncAccuracy(double* accuracy) override
    {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        *accuracy = m_s->lastSource.accuracy;
        return m_s->lastSource.accuracyRc;
    }

private:
    static std::string bits(bool b) { return b ? "1" : "0"; }
    int note(std::string call)
    {
        m_s->record(std::move(call));
        return 0;
    }
    std::shared_ptr<Script> m_s;
};

// Virtual time: a sleep is recorded and returns at once.
class FakeClock : public NxSyncClock {
public:
    explicit FakeClock(std::shared_ptr<Script> s) : m_s(std::move(s)) {}
    int64_t nowMs() override
    {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        return m_s->nowMs;
    }
    void sleepMs(int64_t ms) override
    {
        {
            std::lock_guard<std::mutex> lock(m_s->mutex);
            m_s->sleeps.push_back(ms);
            m_s->nowMs += ms;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void interrupt() override {}

private:
    std::shared_ptr<Script> m_s;
};

NxDateTimeEnvironment fakeEnvironment(std::shared_ptr<Script> s)
{
    NxDateTimeEnvironment env;
    env.makeTimeLibrary = [s] {
        {
            std::lock_guard<std::mutex> lock(s->mutex);
            ++s->libraries;
        }
        return std::make_unique<FakeLibrary>(s);
    };
    env.updateSoCTime = [s] {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->socCalls;
        if (s->socResults.empty())
            return s->socDefault;
        const int rc = s->socResults.front();
        s->socResults.pop_front();
        return rc;
    };
    env.setSystemClock = [s](int64_t seconds) {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->clockSettings.push_back(seconds);
    };
    env.clock = std::make_shared<FakeClock>(s);
    return env;
}

template <typename Pred> bool waitFor(Pred pred)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Status {
    bool inRecording;
    bool sync;
    int source;
    bool satellites;
    bool operator==(Status const& o) const
    {
        return inRecording == o.inRecording && sync == o.sync && source == o.source && satellites == o.satellites;
    }
};

std::ostream& operator<<(std::ostream& os, Status const& s)
{
    return os << "{" << s.inRecording << "," << s.sync << "," << s.source << "," << s.satellites << "}";
}

struct DateTimeMgr : ::testing::Test {
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::unique_ptr<NxTest::SystemLogLines> systemLog;
    std::unique_ptr<NxDateTimeMgr> mgr;
    std::vector<Status> statuses;
    std::unique_ptr<QSignalSpy> fpga, critical;
    int ended = 0; // runs that ended, counted in this thread

    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        systemLog = std::make_unique<NxTest::SystemLogLines>();
    }
    void TearDown() override
    {
        mgr.reset();
        systemLog.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void configure(NxConf::DateTimeSource source)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(conf->dateTime(false)->setTimeSource(NxDateTimeSource(source)), 0);
    }
    void start()
    {
        mgr = std::make_unique<NxDateTimeMgr>(fakeEnvironment(script));
        QObject::connect(mgr.get(), &NxDateTimeMgr::newSyncStatus,
                         [this](bool r, bool s, NxDateTimeSource src, bool sat) {
                             statuses.push_back({r, s, int(src.value()), sat});
                         });
        fpga = std::make_unique<QSignalSpy>(mgr.get(), &NxDateTimeMgr::notifyFpgaSync);
        critical = std::make_unique<QSignalSpy>(mgr.get(), &NxDateTimeMgr::criticalError);
        QObject::connect(mgr.get(), &NxDateTimeMgr::endThread, mgr.get(), [this] { ++ended; });
    }
    // Waits for the next status the manager reports once a run ended.
    void waitForStatuses(size_t n)
    {
        ASSERT_TRUE(waitFor([&] { return statuses.size() >= n; })) << statuses.size();
    }
    std::vector<std::string> callsFrom(std::string const& first)
    {
        const std::vector<std::string> all = script->callsCopy();
        auto it = std::find(all.rbegin(), all.rend(), first);
        return it == all.rend() ? std::vector<std::string>{}
                                : std::vector<std::string>(std::prev(it.base()), all.end());
    }
};

using Calls = std::vector<std::string>;

TEST(NxDateTimeMgrChrony, SourceStateFromNameAndAccuracy)
{
    struct Case {
        int rc;
        const char* name;
        int accuracyRc;
        double accuracy;
        int expected;
    };
    const Case cases[] = {
        {-1, "PPS", 1, 0.01, 4}, {0, "PPS", 1, 0.01, 0},  {2, "PPS", 1, 0.01, 0},
        {1, "PPS", 1, 0.19, 1},  {1, "GPPS", 1, 0.01, 3}, {1, "pool.ntp.org", 1, 0.01, 2},
        {1, "PPSX", 1, 0.01, 2}, {1, "", 1, 0.01, 0},     {1, "PPS", 1, 0.2, 0},
        {1, "PPS", 0, 0.01, 0},  {1, "PPS", -1, 0.01, 0}, {1, "a-name-longer-than-the-buffer-holds", 1, 0.01, 2},
    };
    for (Case const& c : cases) {
        auto s = std::make_shared<Script>();
        s->lastSource = {c.rc, c.name, c.accuracyRc, c.accuracy};
        FakeLibrary lib(s);
        EXPECT_EQ(NxDateTimeMgr::getChronySource(lib), c.expected) << c.rc << " " << c.name << " " << c.accuracy;
    }
}

TEST_F(DateTimeMgr, FirstRunIsManualEvenWithNtpConfigured)
{
    configure(NxConf::DATE_TIME_SOURCE_NTP);
    start();
    waitForStatuses(1);
    EXPECT_EQ(statuses[0], (Status{false, true, 2, false}));
    EXPECT_EQ(fpga->count(), 1);
    EXPECT_TRUE(mgr->isFirstSynchronized());
    EXPECT_TRUE(mgr->isSynchronized());
    EXPECT_EQ(script->callsCopy(),
              (Calls{"init", "gpsDisableFrames", "gpsSetPMconfig 111", "gpsEnableAntenna 1", "gpsEnablePPS 00",
                     "gpsEnablePPS 00", "chronyTerminate 1000", "chronyStartPPS", "getSynchronizedSrc"}));
    EXPECT_EQ(script->sleeps, (std::vector<int64_t>{3000}));
    EXPECT_EQ(script->socCalls, 1);

    // A new NTP server starts the NTP preparation.
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(conf->dateTime(false)->setNtpServer("time.example.org"), 0);
    }
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    waitForStatuses(3);
    EXPECT_EQ(statuses[1], (Status{false, false, 2, false}));
    EXPECT_EQ(statuses[2], (Status{false, true, 2, false}));
    EXPECT_EQ(callsFrom("chronyTerminate 1000"),
              (Calls{"chronyTerminate 1000", "chronySetNTPserver time.example.org 1 6 1", "chronyStartNTP",
                     "getSynchronizedSrc"}));
    EXPECT_EQ(script->sleeps.back(), 6000);
}

TEST_F(DateTimeMgr, AnotherChronySourceSwitchesToPpsBeforeTheFpgaIsSet)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->sources = {{1, "time.example.org", 1, 0.05}, {0, "", 0, 0}, {1, "PPS", 1, 0.05}};
        script->queryCostMs = 40;
        script->sleeps.clear();
        script->socCalls = 0;
    }
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    EXPECT_EQ(callsFrom("chronyStartNTP"), (Calls{"chronyStartNTP", "getSynchronizedSrc", "chronyTerminate 1000",
                                                  "chronyStartPPS", "getSynchronizedSrc", "getSynchronizedSrc"}));
    // The first wait is the whole period, the next ones less the query's time.
    EXPECT_EQ(script->sleeps, (std::vector<int64_t>{6000, 2960, 2960}));
    EXPECT_EQ(script->socCalls, 1);
}

TEST_F(DateTimeMgr, SixFailedFpgaUpdatesFailARunAndTheThirdFailureIsCritical)
{
    script->socDefault = -1;
    start();
    ASSERT_TRUE(waitFor([&] { return critical->count() == 1; }));
    EXPECT_EQ(script->socCalls, 3 * NxDateTimeMgr::FPGA_ATTEMPTS);
    EXPECT_EQ(script->libraries, 1 + 3); // the library is made anew after every failed run
    EXPECT_EQ(script->count("chronyStartNTP"), 0);
    EXPECT_FALSE(mgr->isFirstSynchronized());
    EXPECT_EQ(fpga->count(), 0);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], (Status{false, false, 1, false}));
    QCoreApplication::processEvents();
    EXPECT_EQ(systemLog->lines,
              (std::vector<std::string>{
                  "ERROR - Failed to synchronize date/time to FPGA !\n",
                  "ERROR - Failed to synchronize date/time to FPGA !\n",
                  "ERROR - Failed to synchronize date/time to FPGA !\n",
                  "FATAL - Several attempt to first synchronization FPGA date/time but nxTime as failed !\n"}));

    // The retry count starts again: the next source change gets three runs of its own.
    {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->socResults = {-1, -1, -1, -1, -1, 0};
    }
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    EXPECT_EQ(script->socCalls, 3 * NxDateTimeMgr::FPGA_ATTEMPTS + 6);
    EXPECT_EQ(critical->count(), 1);
    EXPECT_TRUE(mgr->isFirstSynchronized());
}

TEST_F(DateTimeMgr, ARecordingThatStartsUnsynchronisedIsLogged)
{
    script->socDefault = -1;
    start();
    ASSERT_TRUE(waitFor([&] { return critical->count() == 1; }));
    mgr->newCountingOrRecordingInProgressSlot(true);
    EXPECT_FALSE(mgr->isSynchronizedBeforRecording());
    EXPECT_EQ(statuses.back(), (Status{true, false, 1, false}));
    QCoreApplication::processEvents();
    EXPECT_EQ(systemLog->lines.back(), "WARN - Starting Record, but the FPGA as not been synchronized !\n");
}

TEST_F(DateTimeMgr, FailuresAfterTheFirstSynchronisationRetryTheConfiguredSource)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->lastSource = {-1, "", 0, 0};
    }
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    ASSERT_TRUE(waitFor([&] { return critical->count() == 1; }));
    EXPECT_EQ(script->count("chronyStartNTP"), 3);
    EXPECT_EQ(statuses.back(), (Status{false, false, 2, false}));
    QCoreApplication::processEvents();
    EXPECT_EQ(systemLog->count("ERROR - Failed to get chrony source\n"), 3);
    EXPECT_EQ(systemLog->count("FATAL - Several attempt to synchronization FPGA date/time but nxTime as failed !\n"),
              1);
}

TEST_F(DateTimeMgr, RecordingFreezesTheReportedStateAndTheFpgaClock)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    waitForStatuses(1);
    const int socBefore = script->socCalls;
    const int endedBefore = ended;

    mgr->newCountingOrRecordingInProgressSlot(true);
    EXPECT_TRUE(mgr->isSynchronizedBeforRecording());
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1], (Status{true, true, 1, false}));
    ASSERT_TRUE(waitFor([&] { return ended == endedBefore + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(script->socCalls, socBefore) << "the FPGA clock is not touched during a recording";
    EXPECT_EQ(fpga->count(), 1);

    // A source change is dropped; the same state again changes nothing.
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    mgr->newCountingOrRecordingInProgressSlot(true);
    EXPECT_EQ(statuses.size(), 2u);

    mgr->newCountingOrRecordingInProgressSlot(false);
    EXPECT_FALSE(mgr->isSynchronizedBeforRecording());
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[2], (Status{false, false, 1, false}));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    waitForStatuses(4);
    EXPECT_EQ(statuses[3], (Status{false, true, 1, false}));
    EXPECT_EQ(script->count("chronyStartNTP"), 0);
}

TEST_F(DateTimeMgr, RecordingStartedBeforeTheFirstSynchronisationStillSetsTheFpga)
{
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        machines->energyState()->setStatus(NxCtx::COUNTING_RUNNING);
        ASSERT_TRUE(machines->countingOrRecordingInProgress());
    }
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(mgr->isFirstSynchronized());
    EXPECT_TRUE(statuses.empty()) << "nothing but the frozen state is reported while counting";
}

TEST_F(DateTimeMgr, TheDateIsSetByHandOnlyWithTheManualSource)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    waitForStatuses(1);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000999LL, Qt::UTC);
    mgr->newDateTimeSlot(when);
    EXPECT_EQ(script->clockSettings, (std::vector<int64_t>{1700000000}));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    waitForStatuses(3);

    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 3; }));
    const size_t before = statuses.size();
    mgr->newDateTimeSlot(when);
    EXPECT_EQ(script->clockSettings.size(), 1u);
    EXPECT_EQ(statuses.size(), before);
}

TEST_F(DateTimeMgr, AnNtpServerThatIsNoHostNeverReachesTheTimeLibrary)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    waitForStatuses(3);
    for (const char* bad : {"pool.ntp.org; reboot", "-x", "", "host name", "a/b"})
        mgr->newNtpServerSlot(QString::fromLatin1(bad));
    EXPECT_EQ(statuses.size(), 3u) << "no run was started";
    for (std::string const& call : script->callsCopy())
        if (call.rfind("chronySetNTPserver", 0) == 0) {
            EXPECT_EQ(call, "chronySetNTPserver pool.ntp.org 1 6 1");
        }
    mgr->newNtpServerSlot("192.0.2.7");
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 3; }));
    EXPECT_EQ(script->count("chronySetNTPserver 192.0.2.7 1 6 1"), 1);
}

TEST_F(DateTimeMgr, GnssWaitsForAFixThenFollowsTheSatellites)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    std::vector<int> counts;
    // Queued to this thread: the runs emit from the pool.
    QObject::connect(mgr.get(), &NxDateTimeMgr::newNumSV, mgr.get(), [&](uint8_t n) { counts.push_back(n); });
    {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->frames = {{0, false, GPS_MODE_NO_FIX, 0},
                          {0, false, GPS_MODE_NO_FIX, 3},
                          {-9, false, GPS_MODE_3D, 0},
                          {0, true, GPS_MODE_3D, 5},
                          {0, true, GPS_MODE_3D, 5}};
        script->lastFrame = {0, true, GPS_MODE_3D, 5};
        script->sources = {{1, "GPPS", 1, 0.01}, {1, "PPS", 1, 0.01}};
        script->sleeps.clear();
    }
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    ASSERT_TRUE(waitFor([&] { return !statuses.empty() && statuses.back() == Status{false, true, 3, true}; }));
    const Calls calls = callsFrom("gpsEnablePPS 01");
    const Calls expectedStart{"gpsEnablePPS 01",     "chronyTerminate 1000", "chronyStartPPS",
                              "gpsWaitPvtInfo 2000", "gpsWaitPvtInfo 2000",  "gpsWaitPvtInfo 2000",
                              "gpsWaitPvtInfo 2000", "chronyTerminate 1000", "chronyStartGPS",
                              "gpsWaitPvtInfo 1100", "getSynchronizedSrc",   "chronyTerminate 1000",
                              "chronyStartPPS",      "gpsWaitPvtInfo 1100",  "getSynchronizedSrc"};
    ASSERT_GE(calls.size(), expectedStart.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + long(expectedStart.size())), expectedStart);
    EXPECT_EQ(std::vector<int64_t>(script->sleeps.begin(), script->sleeps.begin() + 2),
              (std::vector<int64_t>{6000, 3000}));
    // The run reported 3 then 0 then 5; the watcher that follows starts from "no frame yet".
    ASSERT_TRUE(waitFor([&] { return counts.size() >= 4; }));
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 4), (std::vector<int>{3, 0, 5, 5}));
}

TEST_F(DateTimeMgr, AFailingSatelliteWatcherIsRestartedTwiceThenCritical)
{
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->frames.assign(20, Script::Frame{0, true, GPS_MODE_3D, 6});
        script->lastFrame = {-1, false, GPS_MODE_NO_FIX, 0};
    }
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS));
    ASSERT_TRUE(waitFor([&] { return critical->count() == 1; }));
    EXPECT_EQ(fpga->count(), 2) << "the watchers were restarted, not the synchronisation";
    EXPECT_EQ(script->libraries, 1 + 3);
    EXPECT_EQ(script->count("chronyStartGPS"), 1);
    EXPECT_EQ(statuses.back(), (Status{false, false, 3, false}));
}

TEST_F(DateTimeMgr, FortyDaysWithoutSatellitesRestartTheGnssSynchronisation)
{
    script->lastFrame = {0, true, GPS_MODE_TIME_ONLY, 0};
    start();
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 1; }));
    mgr->newTimeSourceSlot(NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS));
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 2; }));
    ASSERT_TRUE(waitFor([&] { return statuses.back() == Status{false, true, 3, false}; }));

    QTimer* inactivity = mgr->findChild<QTimer*>();
    ASSERT_NE(inactivity, nullptr);
    mgr->newNumSVSlot(4);
    EXPECT_EQ(statuses.back(), (Status{false, true, 3, true}));
    EXPECT_FALSE(inactivity->isActive());
    mgr->newNumSVSlot(0);
    EXPECT_EQ(statuses.back(), (Status{false, true, 3, false}));
    EXPECT_TRUE(inactivity->isActive());
    EXPECT_EQ(inactivity->interval(), 86400000);

    const size_t before = statuses.size();
    for (int day = 1; day < 40; ++day)
        mgr->gpsInactiveTimeoutSlot();
    EXPECT_EQ(statuses.size(), before);
    EXPECT_TRUE(inactivity->isActive());
    mgr->gpsInactiveTimeoutSlot();
    ASSERT_EQ(statuses.size(), before + 1);
    EXPECT_EQ(statuses.back(), (Status{false, false, 3, false}));
    EXPECT_FALSE(inactivity->isActive());
    ASSERT_TRUE(waitFor([&] { return fpga->count() == 3; }));
}

TEST_F(DateTimeMgr, WithoutATimeLibraryARunFailsInsteadOfCrashing)
{
    NxDateTimeEnvironment env = fakeEnvironment(script);
    env.makeTimeLibrary = [] { return std::unique_ptr<NxTimeLibrary>(); };
    mgr = std::make_unique<NxDateTimeMgr>(std::move(env));
    QSignalSpy synced(mgr.get(), &NxDateTimeMgr::notifyFpgaSync);
    QObject::connect(mgr.get(), &NxDateTimeMgr::endThread, mgr.get(), [this] { ++ended; });
    ASSERT_TRUE(waitFor([&] { return ended >= 1; }));
    EXPECT_EQ(synced.count(), 0);
    EXPECT_EQ(script->socCalls, 0) << "the board clock is left alone";
}

TEST_F(DateTimeMgr, DestructionNeverWaitsForChrony)
{
    script->lastSource = {0, "", 0, 0};
    start();
    ASSERT_TRUE(waitFor([&] { return script->count("getSynchronizedSrc") >= 3; }));
    mgr.reset();
    EXPECT_EQ(script->socCalls, 0);
}

TEST_F(DateTimeMgr, OnTheSimulatedBoardTheFpgaFollowsTheBoardClock)
{
    NxTest::InstrumentRoot root;
    NxSim::Fpga* board = NxSim::Fpga::current();
    ASSERT_NE(board, nullptr);
    board->setTimeFailCount(5); // the sixth attempt succeeds
    NxDateTimeEnvironment env = NxDateTimeEnvironment::board();
    env.clock = std::make_shared<FakeClock>(script);
    mgr = std::make_unique<NxDateTimeMgr>(std::move(env));
    QSignalSpy synced(mgr.get(), &NxDateTimeMgr::notifyFpgaSync);
    ASSERT_TRUE(waitFor([&] { return synced.count() == 1; }));
    EXPECT_EQ(board->status().timeUpdates, 1u);
    EXPECT_EQ(board->status().timeFailCount, 0u);

    EXPECT_TRUE(mgr->isFirstSynchronized());
}

TEST_F(DateTimeMgr, ADateSetByHandStaysThroughThePulseDisciplineAndARestart)
{
    NxTest::InstrumentRoot root;
    NxSim::Fpga* board = NxSim::Fpga::current();
    ASSERT_NE(board, nullptr);
    const auto makeManager = [&] {
        NxDateTimeEnvironment env = NxDateTimeEnvironment::board();
        env.clock = std::make_shared<FakeClock>(script);
        return std::make_unique<NxDateTimeMgr>(std::move(env));
    };
    mgr = makeManager();
    auto synced = std::make_unique<QSignalSpy>(mgr.get(), &NxDateTimeMgr::notifyFpgaSync);
    ASSERT_TRUE(waitFor([&] { return synced->count() == 1; }));

    // The 22nd of December 2031, set by hand (manual source): the run after it disciplines
    // the clock on the pulse, which keeps the date.
    const QDateTime set(QDate(2031, 12, 22), QTime(10, 20, 30), Qt::UTC);
    mgr->newDateTimeSlot(set);
    ASSERT_TRUE(waitFor([&] { return synced->count() == 2; }));
    // Moved onto the pulse by at most half a second.
    const auto near = [&](qint64 ms) { return ms >= set.toMSecsSinceEpoch() - 500 && ms < set.toMSecsSinceEpoch() + 60000; };
    EXPECT_TRUE(near(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()))
        << QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(near(board->status().socTimeNs / 1000000)) << "the frames carry the set date";

    // A restart: the board keeps its clock, the first run disciplines it again.
    synced.reset();
    mgr.reset();
    mgr = makeManager();
    synced = std::make_unique<QSignalSpy>(mgr.get(), &NxDateTimeMgr::notifyFpgaSync);
    ASSERT_TRUE(waitFor([&] { return synced->count() == 1; }));
    EXPECT_TRUE(near(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()));
    EXPECT_TRUE(near(board->status().socTimeNs / 1000000));
    EXPECT_EQ(QDateTime::currentDateTimeUtc().date().year(), 2031);
}

TEST(NxDateTimeBoardClock, SettingTheClockMovesTheBoardClockNotTheHosts)
{
    NxTest::InstrumentRoot root;
    const int64_t set = 1893456000; // 2030-01-01
    const int64_t hostBefore = NxSim::Board::realtimeNs() / 1000000000LL;
    NxDateTimeEnvironment::board().setSystemClock(set);
    const int64_t boardSeconds = NxSim::Board::instance().boardTimeNs() / 1000000000LL;
    EXPECT_GE(boardSeconds, set);
    EXPECT_LT(boardSeconds, set + 120);
    EXPECT_LT(NxSim::Board::realtimeNs() / 1000000000LL - hostBefore, 120);
}

TEST(NxDateTimeBoardClock, InterruptEndsEveryWait)
{
    std::shared_ptr<NxSyncClock> clock = NxDateTimeEnvironment::board().clock;
    std::atomic<int> woken{0};
    std::thread sleeper([&] {
        clock->sleepMs(600000);
        ++woken;
        clock->sleepMs(600000); // after the interrupt a wait returns at once
        ++woken;
    });
    // Still asleep a while later: the wait is a real one until the interrupt.
    EXPECT_FALSE(NxTest::waitFor([&] { return woken.load() != 0; }, 200));
    clock->interrupt();
    const bool ended = NxTest::waitFor([&] { return woken.load() == 2; }, 10000);
    if (!ended)
        sleeper.detach(); // a ten-minute wait: the failure is reported rather than waited for
    else
        sleeper.join();
    ASSERT_TRUE(ended);
}

TEST(NxDateTimeBoardClock, TheClockCallOfTheCLibrarySetsTheBoardClock)
{
    NxTest::InstrumentRoot root;
    const int64_t hostBefore = NxSim::Board::realtimeNs();
    const struct timeval set {
        1893456000, 500000 // 2030-01-01 00:00:00.5
    };
    ASSERT_EQ(::settimeofday(&set, nullptr), 0);
    const int64_t board = NxSim::Board::instance().boardTimeNs();
    EXPECT_GE(board, 1893456000500000000LL);
    EXPECT_LT(board, 1893456000500000000LL + 120000000000LL);
    EXPECT_LT(NxSim::Board::realtimeNs() - hostBefore, 120000000000LL);
    const struct timeval bad {
        1893456000, 1000000
    };
    EXPECT_EQ(::settimeofday(&bad, nullptr), -1);
}

} // namespace
