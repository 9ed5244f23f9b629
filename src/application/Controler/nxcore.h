#pragma once

#include "nxerrorstart.h"

#include <QObject>

class QApplication;

namespace NxView {
class NxMainWindow;
}

class QThread;

namespace NxWriterReaderStorage {
class NxStorageManagerThread;
}
namespace NxSystemLog {
class NxSystemLogThread;
}

namespace NxControler {

// Owner of the managers and threads of the application; its destructor runs the shutdown.
class NxCore : public QObject {
    Q_OBJECT
public:
    explicit NxCore(NxErrorStart error, QObject* parent = nullptr);
    ~NxCore() override;

    bool initialize(QApplication& app);
    NxView::NxMainWindow* buildUI();
    void start();
    void shutdown();

    NxErrorStart startError() const { return m_error; }

signals:
    // Asks the storage manager to say when every queued file request has been handled.
    void newWaitAskStorage();
    // Asks the system log to flush, close its files and end its thread.
    void quitLogs(QThread* thread);

private:
    void startStorage();
    void stopStorage();
    void startSystemLog();
    void stopSystemLog();

    NxErrorStart m_error;
    NxView::NxMainWindow* m_mainWindow = nullptr;
    NxWriterReaderStorage::NxStorageManagerThread* m_storageThread = nullptr;
    NxSystemLog::NxSystemLogThread* m_systemLogThread = nullptr;
    bool m_shutDown = false;
};

} // namespace NxControler
