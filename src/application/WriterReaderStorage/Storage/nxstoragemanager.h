#pragma once

#include "nxqueue.h"
#include "nxstoragemsg.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>

#include <dirent.h>
#include <log4cplus/logger.h>

namespace Nx {
class NxEventStorageEnter;
class NxEventStorageFinished;
} // namespace Nx

namespace NxWriterReaderStorage {

class NxStorageManagerThread;
class NxStorageThread;

// Takes the requests of every client queue one after the other, keeps per file name the
// state of its open descriptors, refuses what does not fit that state, runs each accepted
// request in a storage thread of its own and answers it with a completion event posted to
// the requester. Requests of different clients run concurrently, but two requests naming
// the same file never overlap: they run in the order the manager reached them.
class NxStorageManager : public QObject {
    Q_OBJECT
public:
    struct NxStorageManagerStatus {
        quint32 flags = 0;
        int fdWrite = -1;
        int fdRead = -1;
        DIR* dir = nullptr;
        bool running = false;
        bool writeFailed = false; // a write since the open failed
    };
    using Queue = Nx::NxQueue<NxStorageMsg>;

    NxStorageManager();
    ~NxStorageManager() override;

    bool event(QEvent* event) override;

    void eventEnter(Nx::NxEventStorageEnter const* event);
    void eventFinished(Nx::NxEventStorageFinished* event);
    void processMessages(Queue* queue);
    void runMsg(Queue* queue, NxStorageMsg& msg);
    void addFileEntry(QString const& name);

    // Manager-thread views, for diagnostics and tests.
    bool hasStatus(QString const& name) const { return m_status.contains(name); }
    NxStorageManagerStatus status(QString const& name) const { return m_status.value(name); }
    int activeQueues() const { return m_active.size(); }

    // The application core's start-up: manager provided to the locator, its thread
    // started and running. Returns the thread (named "nxStorageManagerThread").
    static NxStorageManagerThread* start();
    // The core's shutdown: waits until every queue entered so far has run empty, then
    // ends the manager thread.
    static void stop(NxStorageManagerThread* thread);

public slots:
    void askWaitEndStorage();

private:
    void resumeWaiting(QString const& name);
    bool canFollow(Queue* queue, NxStorageMsg const& msg) const;
    void postCompletion(NxStorageMsg const& msg, bool success);

    QMap<QString, NxStorageManagerStatus> m_status;
    QVector<Queue*> m_active;
    // Queues whose next request names a file that a request of another queue is using.
    QMap<QString, QList<Queue*>> m_waiting;
    QVector<NxStorageThread*> m_threads; // every storage thread, owned
    QVector<NxStorageThread*> m_idle;
    QMap<Queue*, NxStorageThread*> m_runningOn; // the thread of a queue's running requests
    QMap<Queue*, int> m_inFlight;               // running requests per queue
    QMap<Queue*, QString> m_pipeFile;           // file of a queue's running writes
    QMap<QString, int> m_fileInFlight;          // running requests per file
    bool m_waitEnd = false;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
