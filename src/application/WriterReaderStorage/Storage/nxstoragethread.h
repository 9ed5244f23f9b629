#pragma once

#include "Common/nxthread.h"

#include <QMutex>
#include <QQueue>
#include <QVector>
#include <QWaitCondition>

#include <log4cplus/logger.h>

namespace NxWriterReaderStorage {

class NxStorage;

// A storage thread: runs the operations handed to it one at a time, each at its request's
// priority, and deletes each after it has run. The manager keeps finished threads for the
// next requests instead of starting a thread per request, so short requests (trend
// records) do not pay a thread start each.
class NxStorageThread : public Nx::NxThread {
    Q_OBJECT
public:
    explicit NxStorageThread(int inheritedPriority, QObject* parent = nullptr);
    ~NxStorageThread() override;

    // Takes ownership; the operation runs after those handed over before it. The thread is
    // woken only when it waits for work: a busy one takes the new operations by itself.
    void post(NxStorage* storage);
    // post for a run of operations, in their order, with at most one wake-up.
    void post(QVector<NxStorage*> const& storages);
    // Ends the thread once the operations handed over have run.
    void stop();

protected:
    void run() override;

private:
    int m_inheritedPriority; // level of the manager thread, kept by requests of 1 to 11
    QMutex m_mutex;
    QWaitCondition m_wake;
    QQueue<NxStorage*> m_jobs;
    bool m_stopping = false;
    bool m_waiting = false; // asleep on m_wake for want of work
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
