/*
 * Drives SYST: commands through a control panel session and checks the replies and the error
 * queue. SystemCommands gives a test a fresh configuration, a fixed wall clock and a hand-moved
 * monotonic clock, on which the password lock-out runs. SystemClockCommands adds a host zone three
 * hours off UTC and records the seconds carried by newDateTime, so a test sees what a set form
 * asked for. SystemClockOnTheBoard has a date and time manager set the simulated board's clock and
 * reads it back by query. Replies are awaited by byte count, so the number given to ask() must
 * match the expected text.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "DateTime/nxdatetimemgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxcontsession.h"
#include "nxcpsession.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

using NxCpTest::Session;

// Both texts end in \n\r and their sizes serve as byte counts: 24 bytes here, 13 for the next one.
// A changed text changes how much the tests wait for.
const std::string c_conflict = "-221,Settings conflict\n\r";
const std::string c_sysNoError = "0,No error \n\r";

// The live configuration, and the commands' clock at 2024-03-07 12:34:56 UTC.
class SystemCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The lambda holds this, so the configuration must be dropped before the fixture goes;
        // TearDown does that.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->system(false)->setClock([this] { return m_monotonicMs.load(); });
        NxControlPanel::NxControlPanelOptions options;
        options.clock = std::make_shared<NxCpTest::CommandsClock>(1709814896);
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    void TearDown() override
    {
        // The session ends first, because its commands work on the configuration that the next
        // line takes away.
        m_session.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // Sends all the queries in one write and reads the answers as one block: errors(3) expects 3 *
    // 24 = 72 bytes. If one entry is "No error" instead, the block is shorter and the caller's
    // comparison fails.
    std::string errors(int count)
    {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += "SYST:ERR?\n";
        m_session->send(all);
        return m_session->receive(size_t(count) * c_conflict.size(), 3000);
    }

    // Members are destroyed in reverse order, so the bus and the instrument root outlast the
    // session that runs on them.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::atomic<qint64> m_monotonicMs{100000};
    std::unique_ptr<Session> m_session;
};

TEST_F(SystemCommands, PasswordLocksAndTheSameTextUnlocks)
{
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "0\n\r");
    // SYST:PASS itself answers nothing, so the three bytes are those of the query alone.
    EXPECT_EQ(m_session->ask("SYST:PASS \"Abc-1\"\nSYST:PASS:STAT?\n", 3), "1\n\r");
    {
        // Only a verifier is kept, never the text.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        EXPECT_FALSE(configuration->system(false)->getPassword().contains(QStringLiteral("Abc-1")));
    }
    // The trailing SYST:ERR? shows that the unlock queued no error: 3 + 13 = 16 bytes in all.
    EXPECT_EQ(m_session->ask("SYST:PASS \"Abc-1\"\nSYST:PASS:STAT?\nSYST:ERR?\n", 3 + c_sysNoError.size()), "0\n\r" + c_sysNoError);
}

TEST_F(SystemCommands, ThreeMissesLockOutForThirtySeconds)
{
    m_session->send("SYST:PASS \"right\"\n");
    for (int i = 0; i < 3; ++i)
        m_session->send("SYST:PASS \"wrong\"\n");
    m_session->send("SYST:PASS \"right\"\n");
    // Three entries are for the wrong texts and the fourth is for the right one, refused because
    // the lock-out had already begun.
    EXPECT_EQ(errors(4), c_conflict + c_conflict + c_conflict + c_conflict);
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "1\n\r");

    // No real time passes. The clock stood at 100000 for all the misses, so it is now exactly
    // LOCKOUT_MS past them, and at that point the right text must work again.
    m_monotonicMs += NxConf::NxConfSystem::LOCKOUT_MS;
    EXPECT_EQ(m_session->ask("SYST:PASS \"right\"\nSYST:PASS:STAT?\nSYST:ERR?\n", 3 + c_sysNoError.size()), "0\n\r" + c_sysNoError);
}

TEST_F(SystemCommands, PasswordWithoutTextOnALockedInstrumentIsAMiss)
{
    m_session->send("SYST:PASS \"right\"\nSYST:PASS\n");
    // The bare SYST:PASS is the first miss and queues one conflict.
    EXPECT_EQ(errors(1), c_conflict);
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "1\n\r");
    // Two more misses make three: the right text is refused now.
    m_session->send("SYST:PASS \"x\"\nSYST:PASS \"y\"\nSYST:PASS \"right\"\n");
    EXPECT_EQ(errors(3), c_conflict + c_conflict + c_conflict);
}

// The zone of the answers, three hours ahead of UTC, while it lives.
class AnswersZone {
public:
    AnswersZone()
    {
        const char* zone = std::getenv("TZ");
        // Remembers whether TZ was set at all, since an empty value and no value are restored
        // differently.
        m_hadZone = zone != nullptr;
        // The text is copied, because setenv below may invalidate the pointer getenv returned.
        if (m_hadZone)
            m_zone = zone;
        // POSIX counts zones west of UTC as positive, so -3 means three hours ahead: 12:34:56 UTC
        // is 15:34:56 here.
        setenv("TZ", "NXT-3", 1);
        tzset();
    }
    ~AnswersZone()
    {
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so it is told again after the variable
        // changes.
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

class SystemClockCommands : public SystemCommands {
protected:
    void SetUp() override
    {
        // Changing the environment is not thread-safe against readers of it, so the zone is set
        // before the session exists, and TearDown restores it after the session is gone.
        m_zone = std::make_unique<AnswersZone>();
        SystemCommands::SetUp();
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QObject::connect(
            configuration->dateTime(false), &NxConf::NxConfDateTime::newDateTime, &m_context,
            [this](QDateTime dateTime) {
                // A direct connection runs this on whichever thread emits the signal, while the
                // test reads from its own, so m_set is touched only under m_mutex.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_set.push_back(dateTime.toSecsSinceEpoch());
            },
            Qt::DirectConnection);
    }
    void TearDown() override
    {
        SystemCommands::TearDown();
        m_zone.reset();
    }
    // Returns a copy taken under the lock, which the caller can go on using while more signals
    // arrive.
    std::vector<qint64> set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set;
    }
    static qint64 utc(int y, int mo, int d, int h, int mi, int s)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
    }

    std::unique_ptr<AnswersZone> m_zone;
    QObject m_context;
    std::mutex m_mutex;
    std::vector<qint64> m_set;
};

// The instrument's clock is UTC whatever zone the host's C library has: the answers and the
// set forms are in UTC, as the screen and the recordings read the clock.
TEST_F(SystemClockCommands, QueriesAnswerTheInstrumentsClockWhateverTheHostsZone)
{
    EXPECT_EQ(m_session->ask("SYST:DATE?\n", 12), "2024,03,07\n\r");
    // An answer in the host's zone would be 15,34,56.
    EXPECT_EQ(m_session->ask("SYST:TIME?\n", 10), "12,34,56\n\r");
}

TEST_F(SystemClockCommands, SetFormsTakeTheQueriesZone)
{
    // 2024 is a leap year, so February 29 is taken and February 30 is refused. The wall clock is
    // fixed, so the first command does not move the time of day that the second one keeps.
    m_session->send("SYST:TIME 10,0,0\nSYST:DATE 2024,2,29\nSYST:DATE 2024,2,30\n");
    EXPECT_EQ(m_session->ask("SYST:ERR?\nSYST:ERR?\n", 30 + c_sysNoError.size()), "-224,Illegal parameter value\n\r" + c_sysNoError);
    // 10:00 UTC; the date keeps the time of day, 12:34:56 UTC.
    EXPECT_EQ(set(), (std::vector<qint64>{utc(2024, 3, 7, 10, 0, 0), utc(2024, 2, 29, 12, 34, 56)}));
}

// The clock is set only to what the instrument's stamps hold, 1970-01-01 to
// 2106-02-07_06h28m13s, by the date as by the time; anything else is refused and never reaches it.
TEST_F(SystemClockCommands, DatesAndTimesTheStampsCannotHoldAreRefused)
{
    // -1 would be a second before 1970, outside the accepted range, so it cannot be mistaken for a
    // case that sets the clock.
    const qint64 refused = -1;
    struct Case {
        const char* command;
        qint64 set;
    };
    // A date command keeps the clock's time of day and a time command keeps its date, so the same
    // text can pass or fail by the wall time. February 7, 2106 is refused at 12:34:56 but taken at
    // 05:00:00, as the last stamp is 06:28:13 that day.
    const struct Clock {
        qint64 wall;
        std::vector<Case> cases;
    } clocks[] = {
        {utc(2024, 3, 7, 12, 34, 56),
         {{"SYST:DATE 1969,12,31", refused},
          {"SYST:DATE 1970,1,1", utc(1970, 1, 1, 12, 34, 56)},
          {"SYST:DATE 2106,2,6", utc(2106, 2, 6, 12, 34, 56)},
          {"SYST:DATE 2106,2,7", refused}, // 12:34:56 that day is past the last stamp
          {"SYST:DATE 2106,2,8", refused},
          {"SYST:DATE 9999,12,31", refused}}},
        {utc(2024, 3, 7, 5, 0, 0), {{"SYST:DATE 2106,2,7", utc(2106, 2, 7, 5, 0, 0)}}},
        {utc(2106, 2, 7, 5, 0, 0), {{"SYST:TIME 6,28,13", utc(2106, 2, 7, 6, 28, 13)}, {"SYST:TIME 6,28,14", refused}}},
        {utc(1970, 1, 1, 5, 0, 0), {{"SYST:TIME 0,0,0", utc(1970, 1, 1, 0, 0, 0)}}},
    };
    for (Clock const& clock : clocks) {
        // The clock is handed over when a session is made, so each wall time needs a new one.
        // m_set is not cleared in between.
        m_session.reset();
        NxControlPanel::NxControlPanelOptions options;
        options.clock = std::make_shared<NxCpTest::CommandsClock>(std::time_t(clock.wall));
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
        for (Case const& c : clock.cases) {
            SCOPED_TRACE(c.command);
            // Counted before each command, because the recorded sets pile up over all the cases.
            const size_t before = set().size();
            m_session->send(std::string(c.command) + "\n");
            if (c.set == refused) {
                // Waiting for this answer also makes sure that the command before it has been
                // handled when the count is compared.
                EXPECT_EQ(m_session->ask("SYST:ERR?\n", 30), "-224,Illegal parameter value\n\r");
                EXPECT_EQ(set().size(), before);
            } else {
                EXPECT_EQ(m_session->ask("SYST:ERR?\n", c_sysNoError.size()), c_sysNoError);
                ASSERT_EQ(set().size(), before + 1);
                EXPECT_EQ(set().back(), c.set);
            }
        }
    }
}

// The clock of the simulated board, set by the date and time manager on this thread (the GUI
// thread of the test), as on the instrument; the commands read it through the C library.
class SystemClockOnTheBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        // Only the functions that set and read the board's clock are taken from the board; the
        // time library is null and the SoC update just reports 0.
        NxTimeApp::NxDateTimeEnvironment board = NxTimeApp::NxDateTimeEnvironment::board();
        NxTimeApp::NxDateTimeEnvironment env;
        env.makeTimeLibrary = [] { return std::unique_ptr<NxTimeApp::NxTimeLibrary>(); };
        env.updateSoCTime = [] { return 0; };
        env.setSystemClock = board.setSystemClock;
        env.clock = board.clock;
        m_dateTime = std::make_unique<NxTimeApp::NxDateTimeMgr>(env);
        NxControlPanel::NxControlPanelOptions options;
        options.receiver = &m_receiver;
        options.startUsb = false;
        options.startDiscovery = false;
        // The port is left free for a client of its own.
        m_session = std::make_unique<Session>(options, false);
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the session, then the manager, then the objects
        // behind the locators.
        m_session.reset();
        m_dateTime.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    NxTest::InstrumentRoot m_root;
    // As a plain member it is in force before SetUp starts and until after TearDown ends.
    AnswersZone m_zone;
    NxCpTest::ContReceiver m_receiver;
    std::unique_ptr<NxTimeApp::NxDateTimeMgr> m_dateTime;
    std::unique_ptr<Session> m_session;
};

TEST_F(SystemClockOnTheBoard, DateThenTimeFromAOneShotClientKeepsBoth)
{
    QProcess client;
    // The client writes both commands at once and leaves; nc waits one second after its input
    // ends. The time command must therefore build on the date just set, not on the older one.
    client.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                       QStringLiteral("printf 'SYST:DATE 2024,3,4\\nSYST:TIME 8,0,0\\n' | "
                                                      "nc -q 1 127.0.0.1 %1")
                                           .arg(m_session->port())});
    ASSERT_TRUE(NxTest::waitFor([&] { return client.state() == QProcess::NotRunning; }, 20000));
    ASSERT_EQ(client.exitStatus(), QProcess::NormalExit);
    ASSERT_TRUE(m_session->reconnect());
    EXPECT_EQ(m_session->ask("SYST:DATE?\n", 12), "2024,03,04\n\r");
    // The board's clock runs on, so the seconds are left out of the comparison.
    EXPECT_EQ(m_session->ask("SYST:TIME?\n", 10).substr(0, 6), "08,00,");
}

TEST_F(SystemClockOnTheBoard, AQueryRightAfterTheDateAnswersIt)
{
    ASSERT_TRUE(m_session->reconnect());
    for (const char* date : {"2025,6,7", "2031,12,31"}) {
        const std::string expected = QDate::fromString(QString::fromLatin1(date), QStringLiteral("yyyy,M,d"))
                                         .toString(QStringLiteral("yyyy,MM,dd"))
                                         .toStdString() +
                                     "\n\r";
        // Set and query travel in one write, so the answer is right only if the new date is in
        // force before the query is read. For "2025,6,7" the expected text is "2025,06,07\n\r", 12
        // bytes.
        EXPECT_EQ(m_session->ask(std::string("SYST:DATE ") + date + "\nSYST:DATE?\n", 12), expected) << date;
    }
}

} // namespace
