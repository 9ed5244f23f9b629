#include "Controler/nxcoreservices.h"
#include "Controler/nxterminationsignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using SignalAction = void (*)(int);

bool terminationSeenWithin(QSignalSpy& spy, int ms)
{
    QDeadlineTimer deadline(ms);
    while (spy.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !spy.isEmpty();
}

// A stop that comes after the handlers are installed but before anything can take it is
// kept, and reported once the event loop runs with an instance.
TEST(NxTerminationSignalsTest, AStopBeforeTheInstanceIsReportedByIt)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        NxControler::NxTerminationSignals::install();
        ASSERT_EQ(::raise(sig), 0); // caught: the test goes on
        NxControler::NxTerminationSignals termination;
        QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
        EXPECT_TRUE(terminationSeenWithin(spy, 5000)) << sig;
        EXPECT_EQ(spy.count(), 1) << sig;
    }
}

SignalAction disposition(int sig)
{
    struct sigaction action {};
    sigaction(sig, nullptr, &action);
    return action.sa_handler;
}

// A hang-up ignored at start (nohup) stays ignored, and gives back the ignore at the end; the
// other stops still power off. SIGINT ignored at start (a shell's background job) is a stop.
TEST(NxTerminationSignalsTest, AHangUpIgnoredAtStartStaysIgnored)
{
    ASSERT_NE(std::signal(SIGHUP, SIG_IGN), SIG_ERR);
    ASSERT_NE(std::signal(SIGINT, SIG_IGN), SIG_ERR);
    {
        NxControler::NxTerminationSignals termination;
        QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
        EXPECT_EQ(disposition(SIGHUP), SIG_IGN);
        ASSERT_EQ(::raise(SIGHUP), 0);
        // A caught signal has written into the pipe before raise returns: a pass of the
        // event loop would report it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(spy.isEmpty());
        EXPECT_NE(disposition(SIGINT), SIG_IGN);
        ASSERT_EQ(::raise(SIGINT), 0);
        EXPECT_TRUE(terminationSeenWithin(spy, 5000));
    }
    EXPECT_EQ(disposition(SIGHUP), SIG_IGN);
    EXPECT_EQ(disposition(SIGINT), SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    // Not ignored: a hang-up is a stop again.
    NxControler::NxTerminationSignals termination;
    QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_TRUE(terminationSeenWithin(spy, 5000));
}

// Two stops before the loop runs are one request; a later stop is a new one.
TEST(NxTerminationSignalsTest, StopsPendingTogetherAreOneRequest)
{
    NxControler::NxTerminationSignals termination;
    QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(terminationSeenWithin(spy, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(::raise(SIGTERM), 0);
    QDeadlineTimer deadline(5000);
    while (spy.count() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(spy.count(), 2);
}

// A stop handled while events run before the main loop (the splash waiting for the main
// window) ends the loop as soon as it starts; one handled in the loop ends it too.
TEST(NxTerminationSignalsTest, AStopEndsTheMainLoopWheneverItArrives)
{
    NxControler::NxCoreServices services;
    NxControler::NxTerminationSignals termination;
    QObject::connect(&termination, &NxControler::NxTerminationSignals::terminationRequested, &services,
                     &NxControler::NxCoreServices::quitEventLoop);
    // A loop that would not end by itself fails the test instead of hanging it.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });

    QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(terminationSeenWithin(spy, 5000)); // handled before any loop runs
    guard.start(10000);
    EXPECT_EQ(NxControler::NxCoreServices::execEventLoop(), 0);
    EXPECT_FALSE(stuck);

    // The stop was used up: the next loop runs until a stop comes while it runs.
    QTimer::singleShot(100, [] { ::raise(SIGTERM); });
    bool ranFirst = false;
    QTimer::singleShot(50, [&] { ranFirst = true; });
    guard.start(10000);
    EXPECT_EQ(NxControler::NxCoreServices::execEventLoop(), 0);
    EXPECT_FALSE(stuck);
    EXPECT_TRUE(ranFirst);
    EXPECT_EQ(spy.count(), 2);
}

// The power-off a stop asks for never waits without end: a program whose GUI thread no longer
// runs it ends by itself once its bound has passed, saying so; one whose power-off is over is
// no longer watched.
TEST(NxTerminationSignalsDeathTest, APowerOffThatNeverEndsEndsTheProgramAtItsBound)
{
    EXPECT_DEATH(
        {
            NxControler::NxTerminationSignals::install(1);
            ::raise(SIGTERM);
            // Frozen: nothing takes the stop.
            for (;;)
                ::pause();
        },
        "the ordered power-off asked by a stop signal did not end within 1 s: the program ends");
    {
        NxControler::NxTerminationSignals termination;
        QSignalSpy spy(&termination, &NxControler::NxTerminationSignals::terminationRequested);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(terminationSeenWithin(spy, 5000));
    }
    EXPECT_EQ(::alarm(0), 0u) << "the power-off's clock still runs after its end";
}

} // namespace
