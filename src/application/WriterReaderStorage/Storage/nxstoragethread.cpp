#include "WriterReaderStorage/Storage/nxstoragethread.h"

#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxstorage.h"

namespace NxWriterReaderStorage {

NxStorageThread::NxStorageThread(int inheritedPriority, QObject* parent)
    : Nx::NxThread(parent), m_inheritedPriority(inheritedPriority), m_logger(NX_LOGGER("NxStorageThread"))
{
}

NxStorageThread::~NxStorageThread()
{
    stop();
    wait();
    qDeleteAll(m_jobs);
}

void NxStorageThread::post(NxStorage* storage)
{
    QMutexLocker lock(&m_mutex);
    m_jobs.enqueue(storage);
    if (m_waiting)
        m_wake.wakeOne();
}

void NxStorageThread::post(QVector<NxStorage*> const& storages)
{
    if (storages.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    for (NxStorage* storage : storages)
        m_jobs.enqueue(storage);
    if (m_waiting)
        m_wake.wakeOne();
}

void NxStorageThread::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_wake.wakeOne();
}

void NxStorageThread::run()
{
    // Operations taken at most at once: the media are asked again at least this often.
    constexpr int BATCH = 64;
    int current = -1;
    QVector<NxStorage*> batch;
    for (;;) {
        int beyond = 0; // operations left queued behind the batch
        {
            QMutexLocker lock(&m_mutex);
            while (m_jobs.isEmpty() && !m_stopping) {
                m_waiting = true;
                m_wake.wait(&m_mutex);
                m_waiting = false;
            }
            if (m_jobs.isEmpty())
                return;
            while (!m_jobs.isEmpty() && batch.size() < BATCH)
                batch.append(m_jobs.dequeue());
            beyond = m_jobs.size();
        }
        NxStorage::BatchChecks checks;
        for (int i = 0; i < batch.size(); ++i) {
            NxStorage* storage = batch[i];
            storage->setQueuedBehind(batch.size() - 1 - i + beyond);
            storage->setBatch(&checks);
            storage->setFollowed(i + 1 < batch.size() && storage->run() && batch[i + 1]->run() == storage->run());
            // Above 11 the operation runs real-time at its own level and 0 makes it a normal
            // thread; any other level runs at the manager's level, as a fresh thread would.
            int level = storage->priority();
            if (level != 0 && level <= Nx::NxThread::REALTIME_ABOVE)
                level = m_inheritedPriority;
            if (level != current) {
                Nx::NxThread::setPriorityLinux(level);
                current = level;
            }
            storage->process();
            delete storage;
            checks.age();
        }
        batch.clear();
    }
}

} // namespace NxWriterReaderStorage
