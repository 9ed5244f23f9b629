#include "Common/nxthread.h"

#include <QSemaphore>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

// A worker as the long-lived ones are written: priority first, then the start semaphore.
class Worker : public Nx::NxThread {
public:
    Worker(int level, QSemaphore& started) : m_level(level), m_started(started) {}

    int result = 99;
    int askedPolicy = -1;
    int askedPriority = -1;
    int actualPolicy = -1;
    int actualPriority = -1;
    int initialPolicy = -1;

protected:
    void run() override
    {
        sched_param p{};
        pthread_getschedparam(pthread_self(), &initialPolicy, &p);
        sched_param asked{};
        result = setPriorityLinux(m_level, &askedPolicy, &asked);
        askedPriority = asked.sched_priority;
        sched_param actual{};
        pthread_getschedparam(pthread_self(), &actualPolicy, &actual);
        actualPriority = actual.sched_priority;
        m_started.release();
        exec();
    }

private:
    int m_level;
    QSemaphore& m_started;
};

void runWorker(Worker& w, QSemaphore& started)
{
    w.start();
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    w.quit();
    ASSERT_TRUE(w.wait(5000));
}

} // namespace

TEST(NxThread, LevelAboveElevenAsksForFifo)
{
    QSemaphore started;
    Worker w(15, started);
    runWorker(w, started);
    EXPECT_EQ(w.askedPolicy, SCHED_FIFO);
    EXPECT_EQ(w.askedPriority, 15);
    if (w.result == 0) {
        EXPECT_EQ(w.actualPolicy, SCHED_FIFO);
        EXPECT_EQ(w.actualPriority, 15);
    } else {
        // Refused on an unprivileged host: the thread keeps what it inherited.
        EXPECT_EQ(w.result, -1);
        EXPECT_EQ(w.actualPolicy, w.initialPolicy);
    }
}

TEST(NxThread, LevelElevenAndBelowAsksForNormalScheduling)
{
    for (int level : {11, 10, 9}) {
        SCOPED_TRACE(level);
        QSemaphore started;
        Worker w(level, started);
        runWorker(w, started);
        EXPECT_EQ(w.askedPolicy, SCHED_OTHER);
        EXPECT_EQ(w.askedPriority, 0);
        EXPECT_EQ(w.result, 0);
        EXPECT_EQ(w.actualPolicy, SCHED_OTHER);
    }
}

TEST(NxThread, NullOutputsAreAllowed)
{
    QSemaphore started;
    struct Plain : Nx::NxThread {
        QSemaphore* s = nullptr;
        int result = 99;
        void run() override
        {
            result = setPriorityLinux(10);
            s->release();
        }
    } w;
    w.s = &started;
    w.start();
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    ASSERT_TRUE(w.wait(5000));
    EXPECT_EQ(w.result, 0);
}

TEST(NxThread, DefaultRunIsAnEventLoop)
{
    Nx::NxThread t;
    QSemaphore ran;
    QObject probe;
    t.start();
    probe.moveToThread(&t);
    QMetaObject::invokeMethod(&probe, [&] { ran.release(); }, Qt::QueuedConnection);
    EXPECT_TRUE(ran.tryAcquire(1, 5000));
    t.quit();
    EXPECT_TRUE(t.wait(5000));
}
