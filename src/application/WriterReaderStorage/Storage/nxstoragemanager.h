#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <dirent.h>
#include <memory>
#include <log4cplus/logger.h>

namespace Nx {
class NxEventStorageEnter;
class NxEventStorageFinished;
} // namespace Nx

namespace NxWriterReaderStorage {

class NxStorage;
class NxStorageManagerThread;
class NxStorageThread;

// Takes the requests of every client queue one after the other, keeps per file name the
// state of its open descriptors, refuses what does not fit that state, runs each accepted
// request in a storage thread and answers it with a completion event posted to the
// requester. Requests of different clients run concurrently, but two requests naming
// the same file never overlap: they run in the order the manager reached them.
// A client's lifetime is the manager's business: a client that goes withdraws itself
// (withdraw), and nothing reaches it or its queue afterwards.
class NxStorageManager : public QObject {
    Q_OBJECT
public:
    using Queue = Nx::NxQueue<NxStorageMsg>;

    // Everything the manager knows of one file name. A record lives while the name is
    // open in some way (or being removed), a request on it runs, or a queue waits for it.
    struct NxStorageManagerStatus {
        quint32 flags = 0; // open marks (1 write, 2 read, 4 directory) and running codes
        int fdWrite = -1;
        int fdRead = -1;
        DIR* dir = nullptr;
        bool running = false;
        bool writeFailed = false; // a write since the open failed
        QString temporary;        // the temporary of a file being replaced, empty for none
        int inFlight = 0;         // requests on the name handed to storage threads
        QList<Queue*> waiting;    // queues whose next request names it, in arrival order

        // The name is no longer open: descriptors forgotten (closed by whoever ran).
        void forgetOpen();
        bool unused() const;
    };

    // One active queue: from its first request until the manager finds it empty.
    struct NxQueueState {
        int inFlight = 0;                  // its requests handed to its storage thread
        NxStorageThread* thread = nullptr; // the thread that runs them, in order
        QString pipeFile;                  // file of its running writes, empty for none
        // A file opened with the writes and close queued behind its open, handed over
        // together (NxStorage::FileRun) and in flight. Should the open fail, its
        // completion waits for the refusals of the requests behind it, which the requester
        // always learns of first.
        std::shared_ptr<NxStorage::FileRun> run;
        QString runFile;
        int runPending = 0; // requests handed over behind the open and not finished
        bool openHeld = false;
        NxStorageMsg heldOpen;
        // The file whose last open found no room on the medium: its requests refused until
        // it is opened again are told so, as the refusals of its run are.
        QString noRoomFile;
    };

    NxStorageManager();
    ~NxStorageManager() override;

    bool event(QEvent* event) override;

    void eventEnter(Queue* queue);
    void eventFinished(Nx::NxEventStorageFinished* event);
    void processMessages(Queue* queue);
    void runMsg(Queue* queue, NxStorageMsg& msg, bool releaseOpen = false,
                std::shared_ptr<NxStorage::FileRun> run = nullptr);

    // The finished event of an operation, from any thread; the manager owns it from then
    // on. Operations ending together wake the manager once; `queuedBehind` operations still
    // to run on the same storage thread let a long run of writes wake it once a batch.
    // `followed`: the next operation of the thread is of the same file run and wakes the
    // manager for both.
    static void deliverFinished(QObject* manager, Nx::NxEventStorageFinished* event, int queuedBehind = 0,
                                bool followed = false);

    // The client's end, from its destructor in its own thread: under the manager's lock,
    // waits for its requests already handed to a storage thread (their buffers may be the
    // client's), then forgets its queue. Of its queued requests the closes and removals
    // still run, answered to nobody, so that no descriptor stays open and a removal asked
    // is done; the others are dropped. No completion is posted to it afterwards.
    void withdraw(Queue* queue);
    // withdraw with the running manager, if any.
    static void withdrawClient(Queue* queue);

    // The application core's start-up: manager provided to the locator, its thread
    // started and running. Returns the thread (named "nxStorageManagerThread").
    static NxStorageManagerThread* start();
    // The core's shutdown: waits until every queue entered so far has run empty, then
    // ends the manager thread.
    static void stop(NxStorageManagerThread* thread);

public slots:
    // g_semSyncStorage is released once for this call, as soon as no queue is active.
    void askWaitEndStorage();

private:
    struct Completion {
        NxStorageMsg msg;
        bool success;
    };
    struct Mailbox;
    struct Delivery;
    static void deliver(std::shared_ptr<Delivery> const& delivery);
    NxStorageManagerStatus& fileEntry(QString const& name);
    void dropIfUnused(QString const& name);
    void resumeWaiting(QString const& name);
    bool canFollow(NxQueueState const& state, NxStorageMsg const& msg) const;
    // Runs an accepted open with what the same queue asks of the same name right behind it
    // (the writes and close of a file opened for writing, the reads and close of one opened
    // for reading, the listing and close of a directory), as one hand-over.
    void runOpen(Queue* queue, NxStorageMsg& open);
    void retire(Queue* queue);
    void takeFinished();
    void postCompletions();
    // Gives the storage threads the operations accepted since the last hand-over.
    void handOver();
    // The storage events proper, under m_clientsMutex.
    void handleLocked(QEvent* event);

    // Looked up for every request and completion: hashed, as names share long prefixes.
    QHash<QString, NxStorageManagerStatus> m_status;
    QMap<Queue*, NxQueueState> m_queues;  // the active queues
    QVector<NxStorageThread*> m_threads; // every storage thread, owned
    QVector<NxStorageThread*> m_idle;
    QHash<NxStorageThread*, int> m_threadQueues; // active queues per thread not idle
    // While the queues of one announcement enter: the thread the first one was given.
    bool m_enteringTogether = false;
    NxStorageThread* m_together = nullptr;
    // Completions are posted once the manager is done with the queues of the event at
    // hand: a requester may destroy its client (and queue) on its completion.
    QVector<Completion> m_outbox;
    // Completions travel to a requester in one posted event for as many as are done
    // before it takes them: a wake-up per record costs as much as a short write.
    QHash<QObject*, std::shared_ptr<Mailbox>> m_mailboxes;
    // Operations accepted while an event is handled, per storage thread, handed over
    // together at its end (or when a batch is full) so that a thread wakes once for all.
    QVector<QPair<NxStorageThread*, QVector<NxStorage*>>> m_handOver;
    int m_waitsPending = 0;
    // Held while the manager reads a client's queue or posts to a client, and by a
    // client's withdrawal: a client never goes in the middle of either.
    QMutex m_clientsMutex;
    QWaitCondition m_queueIdle;      // a queue's last request in flight ended
    QSet<Queue*> m_ownedQueues;      // the requests left by withdrawn clients
    QMap<Queue*, int> m_staleEnters; // announcements of withdrawn queues still on their way
    QMutex m_inboxMutex;
    QVector<Nx::NxEventStorageFinished*> m_inbox; // finished events not yet processed
    bool m_wakePosted = false;                    // a wake-up for the inbox is on its way
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
