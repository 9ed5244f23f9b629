/*
 * Runs an event loop in a thread of its own at real-time level PRIORITY.
 */
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"

#include "Common/nxlog.h"

QSemaphore g_semSyncStorage(0);

namespace NxWriterReaderStorage {

NxStorageManagerThread::NxStorageManagerThread(QObject* parent)
    : Nx::NxThread(parent), m_logger(NX_LOGGER("NxStorageManagerThread"))
{
    start(QThread::InheritPriority);
}

NxStorageManagerThread::~NxStorageManagerThread() = default;

void NxStorageManagerThread::run()
{
    Nx::NxThread::setPriorityLinux(PRIORITY);
    // Must precede exec(), which blocks until the loop quits; a waiter would otherwise stay
    // blocked.
    g_semSyncStorage.release();
    exec();
}

} // namespace NxWriterReaderStorage
