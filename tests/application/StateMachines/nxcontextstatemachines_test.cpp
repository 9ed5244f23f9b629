/*
 * Tests the holder that joins the recording, counting, profile and core states and derives
 * combined flags from them, such as whether recording is allowed. A status is set on one of the
 * states, the holder updates its flags, and signals tell listeners of the change. The early tests
 * use a local holder on one thread and check flags, masks, texts and signal order. The last two
 * place the holder in a locator that hands it out under a lock, and check that signals wait for
 * the release and keep their order across threads. Those two must take the holder out of the
 * locator again, as it is shared by the whole program.
 */
#include "Common/nxacquisitionrequest.h"
#include "Common/nxlocator.h"
#include "ConfigurationEnums/nxshutdowntype.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace NxCtx;

namespace {
// Brings the core to standard operation and the five recorders to idle; energy and profile keep
// their first state. The tests call it before they connect listeners, so these changes don't turn
// up among the signals they record.
void ready(NxContextStateMachines& sm)
{
    sm.coreState()->setStatus(NxControler::STATUS_CORE_STANDARD);
    for (NxRecordingState* s : {sm.trendState(), sm.alarmState(), sm.inrushState(), sm.transientState(),
                                sm.monitorState()})
        s->setStatus(RECORDING_IDLE);
}
} // namespace

TEST(NxContextStateMachines, FreshHolder)
{
    NxContextStateMachines sm;
    EXPECT_EQ(sm.trendState()->status(), RECORDING_NOT_READY);
    EXPECT_EQ(sm.energyState()->status(), COUNTING_NOT_READY);
    EXPECT_EQ(sm.coreState()->status().value(), NxControler::STATUS_CORE_INITIALISATION);
    EXPECT_FALSE(sm.recordingInProgress());
    EXPECT_FALSE(sm.countingInProgress());
    // Not allowed before the core reaches standard operation.
    EXPECT_FALSE(sm.recordAllowed());
    EXPECT_EQ(sm.contextStateMachines(), &sm);
}

TEST(NxContextStateMachines, RecordAllowedOnlyInStandardOperation)
{
    // The holder is used without ready(), so the recorders are still not ready. That
    // recordAllowed() becomes true all the same shows that it doesn't depend on them.
    NxContextStateMachines sm;
    QSignalSpy allowed(&sm, &NxContextStateMachines::newRecordAllowed);
    for (int core = 0; core <= 6; ++core) {
        SCOPED_TRACE(core);
        sm.coreState()->setStatus(NxControler::StatusCore(core));
        EXPECT_EQ(sm.recordAllowed(), core == 1);
    }
    // The loop ends on core status 6, so standard operation has to be set again. From here the
    // profile and the enable switch are each turned off and on alone, which shows that either one
    // is enough to forbid recording.
    sm.coreState()->setStatus(NxControler::STATUS_CORE_STANDARD);
    EXPECT_TRUE(sm.recordAllowed());
    sm.profileState()->setStatus(PROFILE_DOCUMENT);
    EXPECT_FALSE(sm.recordAllowed());
    EXPECT_TRUE(sm.getProfileInProgress());
    sm.profileState()->setStatus(PROFILE_NO_OPERATION);
    EXPECT_TRUE(sm.recordAllowed());
    sm.enableRecord(false);
    EXPECT_FALSE(sm.recordAllowed());
    sm.enableRecord(true);
    EXPECT_TRUE(sm.recordAllowed());
    // Has to be an assertion that returns, because last() on an empty list is not allowed.
    ASSERT_GE(allowed.count(), 2);
    EXPECT_TRUE(allowed.last().at(0).toBool());
}

TEST(NxContextStateMachines, RecInProgressMask)
{
    // The statuses are given as numbers, the mask as a sum of bits: alarm 1, inrush 2, monitor 4,
    // transient 8, trend 16. Alarm in 2 and inrush in 3 thus give 1 + 2 = 3. Status 4 sets no bit
    // but still counts as recording.
    struct Case {
        int trend, alarm, inrush, transient, monitor, mask;
        bool recording;
    };
    // A monitor in status 2 or 3 hides trend and alarm: with all three in 3 the mask is 4, not 21.
    // A monitor in status 4 hides nothing, so an alarm in 3 shows as 1 in the last row.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 0, false}, {3, 1, 1, 1, 1, 16, true}, {1, 2, 3, 1, 1, 3, true},
        {1, 1, 1, 3, 1, 8, true},  {3, 3, 1, 1, 3, 4, true},  {3, 1, 1, 1, 2, 4, true},
        {4, 1, 1, 1, 1, 0, true},  {1, 1, 1, 1, 4, 0, true},  {4, 3, 1, 1, 4, 1, true},
    };
    for (Case const& c : cases) {
        // A new holder for each row, so that no status is left over from the row before.
        NxContextStateMachines sm;
        ready(sm);
        sm.trendState()->setStatus(NxRecordingStatus(c.trend));
        sm.alarmState()->setStatus(NxRecordingStatus(c.alarm));
        sm.inrushState()->setStatus(NxRecordingStatus(c.inrush));
        sm.transientState()->setStatus(NxRecordingStatus(c.transient));
        sm.monitorState()->setStatus(NxRecordingStatus(c.monitor));
        EXPECT_EQ(sm.getRecInProgress(), c.mask);
        EXPECT_EQ(sm.recordingInProgress(), c.recording);
    }
}

TEST(NxContextStateMachines, SameRecordingStatusIsSilentButCoreAlwaysEmits)
{
    NxContextStateMachines sm;
    QSignalSpy rec(sm.trendState(), &NxRecordingState::newStatus);
    QSignalSpy core(sm.coreState(), &NxCoreState::newStatus);
    // The trend already has this status in a new holder, so nothing is sent. The core sends a
    // signal for each call even when nothing changes, so its listeners must cope with repeats.
    sm.trendState()->setStatus(RECORDING_NOT_READY);
    EXPECT_EQ(rec.count(), 0);
    sm.trendState()->setStatus(RECORDING_IDLE);
    EXPECT_EQ(rec.count(), 1);
    sm.coreState()->setStatus(NxControler::STATUS_CORE_INITIALISATION);
    sm.coreState()->setStatus(NxControler::STATUS_CORE_INITIALISATION);
    EXPECT_EQ(core.count(), 2);
}

TEST(NxContextStateMachines, DerivedSignalsInOrderAndOnlyOnChange)
{
    NxContextStateMachines sm;
    ready(sm);
    QStringList order;
    QObject::connect(&sm, &NxContextStateMachines::newCountingInProgress, [&](bool) { order << "counting"; });
    QObject::connect(&sm, &NxContextStateMachines::newRecordingInProgress, [&](bool) { order << "recording"; });
    QObject::connect(&sm, &NxContextStateMachines::newProfileInProgress, [&](bool) { order << "profile"; });
    QObject::connect(&sm, &NxContextStateMachines::newCountingOrRecordingInProgress, [&](bool) { order << "cr"; });
    QObject::connect(&sm, &NxContextStateMachines::newCountingOrecordingOrProfileInProgress,
                     [&](bool) { order << "crp"; });
    QObject::connect(&sm, &NxContextStateMachines::newRecordAllowed, [&](bool) { order << "allowed"; });
    sm.energyState()->setStatus(COUNTING_RUNNING);
    // Recording didn't change, and counting doesn't affect whether recording is allowed, so
    // neither signal appears.
    EXPECT_EQ(order, (QStringList{"counting", "cr", "crp"}));
    EXPECT_TRUE(sm.countingOrRecordingInProgress());
    order.clear();
    // A paused count still counts as in progress. No flag changes, so no derived signal is sent.
    sm.energyState()->setStatus(COUNTING_PAUSED);
    EXPECT_TRUE(order.isEmpty());
    sm.profileState()->setStatus(PROFILE_MONITOR_LOAD);
    // The signal noted as "crp" comes again although its flag was already true from the paused
    // count: it follows a change in one of its parts, not only in the combined value. "allowed"
    // appears because a running profile forbids recording.
    EXPECT_EQ(order, (QStringList{"profile", "crp", "allowed"}));
    EXPECT_TRUE(sm.countingOrRecordingOrProfileInProgress());
}

TEST(NxContextStateMachines, StatusByKindName)
{
    NxContextStateMachines sm;
    ready(sm);
    // Three recorders get three different statuses, so each answer below tells which recorder was
    // picked.
    sm.alarmState()->setStatus(RECORDING_IN_PROGRESS);
    sm.trendState()->setStatus(RECORDING_STANDBY);
    sm.monitorState()->setStatus(RECORDING_STOPPING);
    // The name is searched for known words, and the order matters when it holds two: alarm wins
    // over trend, and monitor over alarm. Case counts too, so "trend" matches nothing and gives
    // idle, as an empty name does.
    EXPECT_EQ(sm.status(QStringLiteral("Trend and Alarm")), RECORDING_IN_PROGRESS);
    EXPECT_EQ(sm.status(QStringLiteral("/tmp/SD/Trend/x")), RECORDING_STANDBY);
    EXPECT_EQ(sm.status(QStringLiteral("Alarm Monitoring")), RECORDING_STOPPING);
    EXPECT_EQ(sm.status(QStringLiteral("trend")), RECORDING_IDLE);
    EXPECT_EQ(sm.status(QString()), RECORDING_IDLE);
}

TEST(NxCoreTypes, Texts)
{
    const char* core[] = {"Initialisation", "Standart operation", "Downgraded Standart operation", "Low energy mode",
                          "Downgraded Low energy mode", "Battery charging", "Shutdown"};
    for (int v = 0; v < 7; ++v) {
        EXPECT_EQ(NxControler::NxStatusCore(NxControler::StatusCore(v)).toText(), QLatin1String(core[v]));
        // Starting from shutdown shows that fromText really writes the value. Only for the last
        // text is the start already the expected result.
        NxControler::NxStatusCore parsed(NxControler::STATUS_CORE_SHUTDOWN);
        ASSERT_TRUE(parsed.fromText(QLatin1String(core[v])));
        EXPECT_EQ(int(parsed.value()), v);
    }
    EXPECT_EQ(NxControler::NxShutdownType(NxControler::SHUTDOWN_SUDDEN).toText(), QStringLiteral("Sudden shutdown"));
    EXPECT_EQ(NxControler::NxShutdownType(NxControler::SHUTDOWN_AUTOMATIC_USER_NOT_AWARE).toText(),
              QStringLiteral("Automatic shutdown user not aware"));
    // This type has no text, so it can't be restored by writing its text and reading it back.
    EXPECT_TRUE(NxControler::NxShutdownType(NxControler::SHUTDOWN_REBOOT).toText().isEmpty());
    NxControler::NxShutdownType s(NxControler::SHUTDOWN_REBOOT);
    EXPECT_TRUE(s.fromText(QStringLiteral("Sudden shutdown")));
    EXPECT_EQ(s.value(), NxControler::SHUTDOWN_SUDDEN);
    EXPECT_FALSE(s.fromText(QStringLiteral("sudden shutdown")));
    // Pins the numbers themselves, so that a request inserted earlier in the enum, shifting those
    // after it, is noticed.
    EXPECT_EQ(int(REQUEST_RESET_HARMONICS_AND_MSV), 15);
    EXPECT_EQ(int(REQUEST_ENERGY_START), 10);
}

// Every state and flag changed under the locator's lock, as the controllers change them:
// the flags are up to date before the lock is released, and each signal reaches a listener
// connected directly only once it is released, so that the listener may take the lock to read
// what it was told of. Taken again under the lock, it would end the program.
TEST(NxContextStateMachines, ListenersHearOnceTheLockIsReleasedAndMayTakeIt)
{
    using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
    Machines::provide(std::make_unique<NxContextStateMachines>());
    // The object returned by the first get() holds the lock only until the end of this statement.
    // The plain pointer stays usable after that, until the holder is taken out of the locator.
    NxContextStateMachines* sm = Machines::get().get();
    ready(*sm);
    QStringList heard;
    bool held = false;
    // Generic so that one helper fits each sender and each signal argument. The name is copied
    // into the listener because the reference ends with this call, while heard and held are shared
    // by reference and must outlive the connections.
    auto listen = [&](auto* from, auto signal, QString const& name) {
        QObject::connect(from, signal, [&heard, &held, name](auto) {
            EXPECT_FALSE(held) << name.toStdString() << " heard under the lock";
            // Takes the lock again inside the listener. This works only if the sender has already
            // let go of it, which is the point of the test.
            auto machines = Machines::get();
            heard << QStringLiteral("%1 trend %2 recording %3 allowed %4")
                         .arg(name)
                         .arg(int(machines->trendState()->status()))
                         .arg(machines->recordingInProgress())
                         .arg(machines->recordAllowed());
        });
    };
    for (NxRecordingState* s : {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(),
                                sm->monitorState()})
        listen(s, &NxRecordingState::newStatus, QStringLiteral("state"));
    listen(sm->energyState(), &NxCountingState::newStatus, QStringLiteral("counting"));
    listen(sm->profileState(), &NxProfileState::newStatus, QStringLiteral("profile"));
    listen(sm->coreState(), &NxCoreState::newStatus, QStringLiteral("core"));
    listen(sm, &NxContextStateMachines::newRecordingInProgress, QStringLiteral("recording"));
    listen(sm, &NxContextStateMachines::newCountingInProgress, QStringLiteral("counting in progress"));
    listen(sm, &NxContextStateMachines::newProfileInProgress, QStringLiteral("profile in progress"));
    listen(sm, &NxContextStateMachines::newCountingOrRecordingInProgress, QStringLiteral("cr"));
    listen(sm, &NxContextStateMachines::newCountingOrecordingOrProfileInProgress, QStringLiteral("crp"));
    listen(sm, &NxContextStateMachines::newRecordAllowed, QStringLiteral("allowed"));

    {
        auto machines = Machines::get();
        held = true;
        // Standby already counts as recording, so this one change touches the trend's status and
        // three derived flags.
        machines->trendState()->setStatus(RECORDING_STANDBY);
        // Up to date under the lock, told of after it.
        EXPECT_TRUE(machines->recordingInProgress());
        machines->enableRecord(false);
        EXPECT_FALSE(machines->recordAllowed());
        EXPECT_TRUE(heard.isEmpty());
        // Must be reset while the lock is still held: the signals go out when machines is
        // destroyed at the closing brace, and the listeners expect false by then.
        held = false;
    }
    // The derived flags are told before the trend's own status, and the second change comes last.
    // Even the first entry says "allowed 0", because listeners read the state left by both
    // changes, not the one at the time of each change.
    EXPECT_EQ(heard, (QStringList{"recording trend 2 recording 1 allowed 0", "cr trend 2 recording 1 allowed 0",
                                  "crp trend 2 recording 1 allowed 0", "state trend 2 recording 1 allowed 0",
                                  "allowed trend 2 recording 1 allowed 0"}));
    heard.clear();
    // Each change gets its own lock and release. The core is set to the status it already has, and
    // is still heard because it always sends its signal.
    for (auto change : std::initializer_list<std::function<void(NxContextStateMachines&)>>{
             [](NxContextStateMachines& m) { m.trendState()->setStatus(RECORDING_IDLE); },
             [](NxContextStateMachines& m) { m.energyState()->setStatus(COUNTING_RUNNING); },
             [](NxContextStateMachines& m) { m.profileState()->setStatus(PROFILE_DOCUMENT); },
             [](NxContextStateMachines& m) { m.coreState()->setStatus(NxControler::STATUS_CORE_STANDARD); }}) {
        {
            auto machines = Machines::get();
            held = true;
            change(*machines);
            held = false;
        }
        EXPECT_FALSE(heard.isEmpty());
        heard.clear();
    }
    // Takes the holder away while heard and held still exist, since its listeners refer to them.
    Machines::provide(nullptr);
}

// Two threads set the trend's state, the second while the announcement of the first is on its
// way: a listener of the recording flag, told before the trend's own status, makes the second
// change there from another thread. A listener that keeps the last status it was told is told
// both in the order they were made and so ends with the state at hand, whichever thread made
// the first change.
TEST(NxContextStateMachines, ChangesFromTwoThreadsAreToldInTheirOrder)
{
    using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
    // The lock lasts for this one statement: taken by get(), held during setStatus() and released
    // at its end, which is when the announcements start.
    auto setTrend = [](NxRecordingStatus status) { Machines::get()->trendState()->setStatus(status); };
    for (bool firstFromWorker : {false, true}) {
        Machines::provide(std::make_unique<NxContextStateMachines>());
        NxContextStateMachines* sm = Machines::get().get();
        ready(*sm);
        // Guards the list because the listener may be called on whichever thread does the telling.
        std::mutex toldLock;
        std::vector<int> told;
        QObject::connect(sm->trendState(), &NxRecordingState::newStatus, [&](NxRecordingStatus status) {
            std::lock_guard<std::mutex> lock(toldLock);
            told.push_back(int(status));
        });
        bool secondMade = false;
        QObject::connect(sm, &NxContextStateMachines::newRecordingInProgress, [&](bool on) {
            // The second change turns the flag off and so calls this listener again with false,
            // which must be ignored. The flag is set before the thread starts, so that the second
            // change is made only once.
            if (!on || secondMade)
                return;
            secondMade = true;
            // Joining here holds up the first announcement until the second change is complete.
            // The new thread needs the lock, so this would hang if the listener were called under
            // it.
            std::thread([&] { setTrend(RECORDING_IDLE); }).join();
        });

        if (firstFromWorker)
            std::thread([&] { setTrend(RECORDING_IN_PROGRESS); }).join();
        else
            setTrend(RECORDING_IN_PROGRESS);
        // What another thread changed is told on this one's loop.
        QCoreApplication::processEvents();
        // A second pass for events that were posted while the first was running.
        QCoreApplication::processEvents();

        ASSERT_TRUE(secondMade) << firstFromWorker;
        // If the second change overtook the first, the list would read idle, then in progress, and
        // a listener keeping the last entry would believe a recording is running when none is.
        EXPECT_EQ(told, (std::vector<int>{RECORDING_IN_PROGRESS, RECORDING_IDLE})) << firstFromWorker;
        // The check above doesn't stop the test, so an empty list can get this far; -1 stands in
        // for back(), which needs at least one element.
        EXPECT_EQ(told.empty() ? -1 : told.back(), int(Machines::get()->trendState()->status())) << firstFromWorker;
        Machines::provide(nullptr);
    }
}
