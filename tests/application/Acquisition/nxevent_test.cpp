/*
 * Checks that the application's events keep their type numbers and payloads, also when posted to
 * another thread. For the crossing, a receiver in a worker thread picks the class from the type
 * number, stores the payload in its fields and releases a semaphore; the test thread waits for
 * that permit before it compares. The remaining tests need no thread: they cover default values,
 * copies, the fields each kind of key event leaves unset, and the order of the queue.
 */
#include "Acquisition/Alarm/nxeventalarm.h"
#include "Common/nxevent.h"
#include "Common/nxeventcore.h"
#include "Common/nxeventlog.h"
#include "WriterReaderStorage/nxeventstorageenter.h"
#include "WriterReaderStorage/nxeventstoragefinished.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lives in a worker thread; copies what it receives and releases one permit per event.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The number alone decides the cast, so it must match the class; TypesAreFixed pins the
        // same numbers. All of them lie above QEvent::User, which is 1000.
        switch (int(e->type())) {
        case 1001:
            // Qt deletes a posted event after delivery, so the test can only look at a copy.
            generic = std::make_unique<Nx::NxEvent>(*static_cast<Nx::NxEvent*>(e));
            break;
        case 1002:
            // Just the address is kept; the queue itself stays with the test.
            queue = static_cast<Nx::NxEventStorageEnter*>(e)->ptMessages();
            break;
        case 1003: {
            auto* f = static_cast<Nx::NxEventStorageFinished*>(e);
            finishedFile = f->Message().fileName;
            finishedStatus = f->status();
            finishedFifo = f->fifo();
            finishedParam = f->param1();
            break;
        }
        case 1004:
            log = static_cast<Nx::NxEventLog*>(e)->log();
            logTime = static_cast<Nx::NxEventLog*>(e)->time();
            break;
        case 1005:
            alarmName = static_cast<Nx::NxEventAlarm*>(e)->name();
            alarmNumber = static_cast<Nx::NxEventAlarm*>(e)->alarm().AlarmConfNum;
            break;
        case 1006:
            coreKind = static_cast<Nx::NxEventCore*>(e)->kind();
            coreKey = static_cast<Nx::NxEventCore*>(e)->key();
            break;
        // Qt's own events, such as the ThreadChange sent by moveToThread(), must not release a
        // permit, or a later post() would return before its event arrived.
        default:
            return QObject::event(e);
        }
        // Written before the permit is released: the semaphore hands the fields over to the test
        // thread, so they need no lock.
        receivedIn = QThread::currentThread();
        done.release();
        return true;
    }

    QSemaphore done;
    QThread* receivedIn = nullptr;
    std::unique_ptr<Nx::NxEvent> generic;
    Nx::NxQueue<NxWriterReaderStorage::NxStorageMsg>* queue = nullptr;
    QString finishedFile;
    NxFileSystem::NxFileSystemERROR finishedStatus = NxFileSystem::FS_NO_ERROR;
    Nx::NxQueue<NxWriterReaderStorage::NxStorageMsg>* finishedFifo = nullptr;
    unsigned int finishedParam = 0;
    QString log;
    Nx::NxAdvancedTimeSpec logTime;
    QString alarmName;
    // The start values differ from those the test sends (-1 against 42 here), so a payload that
    // never arrived shows up.
    int alarmNumber = -1;
    int coreKind = -1;
    NxKeyboard::NxKey coreKey = NxKeyboard::KEY_HOME;
};

class NxEventCrossThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Moved before the start, while the test thread still owns the receiver. The default run()
        // of QThread then runs the event loop that delivers the posts.
        m_receiver.moveToThread(&m_thread);
        m_thread.start();
    }
    void TearDown() override
    {
        // quit() ends the event loop and wait() returns once the thread has finished; neither the
        // QThread nor the receiver may be destroyed before that.
        m_thread.quit();
        m_thread.wait();
    }
    // Takes an event made with new, as Qt becomes its owner. It waits up to 5 s for delivery, so
    // one event is under way at a time and the receiver's fields belong to it.
    void post(QEvent* e)
    {
        QCoreApplication::postEvent(&m_receiver, e);
        ASSERT_TRUE(m_receiver.done.tryAcquire(1, 5000));
        EXPECT_EQ(m_receiver.receivedIn, &m_thread);
    }

    QThread m_thread;
    Receiver m_receiver;
};

} // namespace

TEST_F(NxEventCrossThread, EveryEventReachesTheOtherThreadWithItsPayload)
{
    int owned = 0;
    post(new Nx::NxEvent(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, 7, -3, &owned,
                         Nx::NxTimeSpec(12, 34)));
    // A failed ASSERT inside post() leaves only post(), so this check stops the test before a null
    // pointer is used.
    ASSERT_TRUE(m_receiver.generic);
    EXPECT_EQ(m_receiver.generic->name(), QStringLiteral("CONTROL_PANEL"));
    EXPECT_EQ(m_receiver.generic->mode(), Nx::MODE_CONTROL_PANEL);
    EXPECT_EQ(m_receiver.generic->subMode(), Nx::SUBMODE_FILE_DONE);
    EXPECT_EQ(m_receiver.generic->first(), 7);
    EXPECT_EQ(m_receiver.generic->second(), -3);
    EXPECT_EQ(m_receiver.generic->pointer(), &owned);
    EXPECT_TRUE(m_receiver.generic->time() == Nx::NxTimeSpec(12, 34));

    Nx::NxQueue<NxWriterReaderStorage::NxStorageMsg> queue;
    post(new Nx::NxEventStorageEnter(&queue));
    EXPECT_EQ(m_receiver.queue, &queue);

    NxWriterReaderStorage::NxStorageMsg msg;
    msg.msgValue = NxWriterReaderStorage::WRITE;
    msg.fileName = QStringLiteral("/tmp/SD/a.bin");
    // The last argument has its top bit set, so it comes back equal only if all 32 bits are
    // carried.
    post(new Nx::NxEventStorageFinished(msg, NxFileSystem::FS_WRITE_PROTECTED, &queue, 0xDEADBEEFu));
    EXPECT_EQ(m_receiver.finishedFile, msg.fileName);
    EXPECT_EQ(m_receiver.finishedStatus, NxFileSystem::FS_WRITE_PROTECTED);
    EXPECT_EQ(m_receiver.finishedFifo, &queue);
    EXPECT_EQ(m_receiver.finishedParam, 0xDEADBEEFu);

    post(new Nx::NxEventLog(QStringLiteral("line"), Nx::NxAdvancedTimeSpec(100, 5, 20)));
    EXPECT_EQ(m_receiver.log, QStringLiteral("line"));
    EXPECT_EQ(m_receiver.logTime.seconds, 100u);
    EXPECT_EQ(m_receiver.logTime.nanoseconds, 5u);

    NxAcquisition::NxAlarmTarget target;
    target.AlarmConfNum = 42;
    post(new Nx::NxEventAlarm(QStringLiteral("alarm"), target));
    EXPECT_EQ(m_receiver.alarmName, QStringLiteral("alarm"));
    EXPECT_EQ(m_receiver.alarmNumber, 42);

    post(new Nx::NxEventCore(NxKeyboard::KEY_ENTER, false));
    EXPECT_EQ(m_receiver.coreKind, 1);
    EXPECT_EQ(m_receiver.coreKey, NxKeyboard::KEY_ENTER);
}

// A changed number would lead Receiver::event() to the wrong cast, or to its default branch, where
// post() runs into its time-out.
TEST(NxEvent, TypesAreFixed)
{
    NxWriterReaderStorage::NxStorageMsg msg;
    EXPECT_EQ(int(Nx::NxEvent().type()), 1001);
    EXPECT_EQ(int(Nx::NxEventStorageEnter().type()), 1002);
    EXPECT_EQ(int(Nx::NxEventStorageFinished(msg, NxFileSystem::FS_NO_ERROR, nullptr, 0).type()), 1003);
    EXPECT_EQ(int(Nx::NxEventLog(QString(), Nx::NxAdvancedTimeSpec()).type()), 1004);
    EXPECT_EQ(int(Nx::NxEventAlarm(QString(), NxAcquisition::NxAlarmTarget()).type()), 1005);
    EXPECT_EQ(int(Nx::NxEventCore().type()), 1006);
}

TEST(NxEvent, DefaultAndCopy)
{
    const Nx::NxEvent empty;
    EXPECT_TRUE(empty.name().isEmpty());
    EXPECT_EQ(empty.pointer(), nullptr);
    EXPECT_TRUE(empty.time() == Nx::DEFAULT_TIME);

    int target = 0;
    const Nx::NxEvent source(QStringLiteral("/tmp/SD/x"), Nx::MODE_TREND, Nx::SUBMODE_TREND_MOVED, 4, 8, &target,
                             Nx::NxTimeSpec(5, 6));
    const Nx::NxEvent copy(source);
    EXPECT_EQ(int(copy.type()), 1001);
    EXPECT_EQ(copy.name(), source.name());
    EXPECT_EQ(copy.mode(), Nx::MODE_TREND);
    EXPECT_EQ(copy.subMode(), Nx::SUBMODE_TREND_MOVED);
    EXPECT_EQ(copy.first(), 4);
    EXPECT_EQ(copy.second(), 8);
    // The copy carries the same address: both events point to one target.
    EXPECT_EQ(copy.pointer(), &target);
    EXPECT_TRUE(copy.time() == Nx::NxTimeSpec(5, 6));
}

// Each constructor sets its own fields and the others take fixed values. For example (3, 7, false)
// gives kind 2, row 3 and column 7, while qtKey stays 48 and key stays 5.
TEST(NxEventCore, KindsFillTheFieldsTheyDoNotSet)
{
    struct Case {
        Nx::NxEventCore event;
        int kind, qtKey, key, row, column;
        bool released;
    };
    const Case cases[] = {
        {Nx::NxEventCore(), 3, 48, 5, 0, 0, true},
        {Nx::NxEventCore(Qt::Key_F3, false), 0, int(Qt::Key_F3), 5, 0, 0, false},
        {Nx::NxEventCore(NxKeyboard::KEY_FAST_LEFT, true), 1, 48, 30, 0, 0, true},
        {Nx::NxEventCore(3, 7, false), 2, 48, 5, 3, 7, false},
    };
    for (Case const& c : cases) {
        // The kind differs in each row, so it tells which case failed.
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.event.kind(), c.kind);
        EXPECT_EQ(c.event.qtKey(), c.qtKey);
        EXPECT_EQ(int(c.event.key()), c.key);
        EXPECT_EQ(int(c.event.row()), c.row);
        EXPECT_EQ(int(c.event.column()), c.column);
        EXPECT_EQ(c.event.released(), c.released);
    }
}

// The event holds its own record: changing the source from 1 to 9 leaves the event at 1 until
// setAlarm() copies it again.
TEST(NxEventAlarm, SetAlarmCopiesTheRecord)
{
    NxAcquisition::NxAlarmTarget a;
    a.AlarmConfNum = 1;
    Nx::NxEventAlarm e(QStringLiteral("n"), a);
    a.AlarmConfNum = 9;
    EXPECT_EQ(e.alarm().AlarmConfNum, 1);
    e.setAlarm(a);
    EXPECT_EQ(e.alarm().AlarmConfNum, 9);
}

TEST(NxQueue, KeepsOrderAndReportsEmpty)
{
    Nx::NxQueue<int> q;
    int v = -1;
    // On an empty queue dequeue() returns false and leaves the output alone, so v is still -1.
    EXPECT_FALSE(q.dequeue(v));
    EXPECT_EQ(v, -1);
    q.enqueue(1);
    q.enqueue(2);
    EXPECT_EQ(q.size(), 2);
    ASSERT_TRUE(q.dequeue(v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(q.dequeue(v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(q.isEmpty());
}
