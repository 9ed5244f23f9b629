#include "SystemLog/nxsystemlogthread.h"

#include "StateMachines/nxrecordingstatus.h"

QSemaphore g_semSyncLog(0);

namespace NxSystemLog {

NxSystemLogThread::NxSystemLogThread(QObject* parent) : Nx::NxThread(parent)
{
    start(QThread::InheritPriority);
}

NxSystemLogThread::~NxSystemLogThread() = default;

void NxSystemLogThread::run()
{
    Nx::NxThread::setPriorityLinux(PRIORITY);
    // The recording-state signals are queued into this thread.
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxRecordingStatus");
    g_semSyncLog.release();
    exec();
}

} // namespace NxSystemLog
