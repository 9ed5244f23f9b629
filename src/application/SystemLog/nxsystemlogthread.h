#pragma once

#include "Common/nxthread.h"

#include <QSemaphore>

// Start-up handshake of the log thread with the core.
extern QSemaphore g_semSyncLog;

namespace NxSystemLog {

// Thread of the system log (real-time level 17); starts at construction.
class NxSystemLogThread : public Nx::NxThread {
    Q_OBJECT
public:
    static constexpr int PRIORITY = 17;

    explicit NxSystemLogThread(QObject* parent = nullptr);
    ~NxSystemLogThread() override;

protected:
    void run() override;
};

} // namespace NxSystemLog
