#pragma once

#include "Common/nxthread.h"

#include <QSemaphore>

#include <log4cplus/logger.h>

// Start-up and drain handshake between the storage manager and the application core.
extern QSemaphore g_semSyncStorage;

namespace NxWriterReaderStorage {

// Thread of the storage manager (real-time level 20); starts at construction.
class NxStorageManagerThread : public Nx::NxThread {
    Q_OBJECT
public:
    static constexpr int PRIORITY = 20;

    explicit NxStorageManagerThread(QObject* parent = nullptr);
    ~NxStorageManagerThread() override;

protected:
    void run() override;

private:
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
