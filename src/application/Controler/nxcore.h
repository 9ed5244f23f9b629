#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxerrorstart.h"
#include "ConfigurationEnums/nxshutdowntype.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Device/nxbatterystatus.h"
#include "Controler/nxshutdownstatus.h"

#include <QObject>

#include <memory>

class QCoreApplication;
class QThread;
class QTimer;
class NxInterruptManager;

namespace NxView {
class NxMainWindow;
class NxBatteryWindow;
class NxStartErrWindow;
} // namespace NxView
namespace NxKeyboard {
class NxKeyboardMgr;
}
namespace NxTimeApp {
class NxDateTimeMgr;
}
namespace NxCtx {
class NxContextMgr;
}
namespace NxContainer {
class NxLiveDisplay;
class NxLiveDisplayWrite;
} // namespace NxContainer
namespace NxWriterReaderStorage {
class NxStorageManagerThread;
}
namespace NxSystemLog {
class NxSystemLogThread;
}
namespace NxControlPanel {
class NxControlPanelThread;
}

namespace NxControler {

class NxCoreServices;

// Owner of the application's managers and worker threads: starts them in order, follows
// the power supply and the user's activity through the core status, and powers the
// instrument off in order, leaving the shutdown status document for the next start-up.
// GUI thread only.
class NxCore : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int AUTO_SHUTDOWN_MS = 15000;
    static constexpr int INACTIVITY_MS = 600000;
    static constexpr int BATTERY_MS = 2000;
    static constexpr int ERROR_WINDOW_MS = 30000;
    // How long the power-off waits for the remote-control interpreter once its work was cut.
    static constexpr unsigned long REMOTE_END_MS = 10000;
    // Ticks of the automatic-shutdown timer before the power-off (on the fifth).
    static constexpr int AUTO_SHUTDOWN_TICKS = 4;

    static constexpr int MESSAGE_LOW_BATTERY = 1;
    static constexpr int MESSAGE_AUTOMATIC_OFF = 2;
    static constexpr int MESSAGE_SUDDEN_OFF = 3;

    explicit NxCore(NxErrorStart error, QObject* parent = nullptr);
    NxCore(NxErrorStart error, std::unique_ptr<NxCoreServices> services, QObject* parent = nullptr);
    ~NxCore() override;

    // First half of the start-up; false when the battery forbids starting (power-off asked).
    bool initialize(QCoreApplication* application);
    NxView::NxMainWindow* buildUI();
    // Loads the current user profile; the rest of the start-up follows its end.
    void start();
    // The final sequence after the event loop ended; run once, by the destructor at the latest.
    void shutdown();
    // The remote-control interpreter did not end within its bound at the power-off: it still
    // runs, and what it may reach (the managers, the configuration, the log, the program's
    // static objects) must stay as it is until the process ends.
    bool remoteLeftRunning() const { return m_remoteLeftRunning; }

    // Reads and deletes the previous power-off's document (shutdown type, time, recordings).
    void readShutdownStatus();
    void initPowerSupply();
    void initShutdown();
    // A shutdown request of any origin (ignored outside core status 1 to 5).
    void prevShutdown(NxShutdownType type, bool forced);
    bool notifyToShutdown();

    // The shutdown status document.
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    bool event(QEvent* event) override;

    NxErrorStart startError() const { return m_error; }
    NxShutdownType shutdownType() const { return m_shutdownStatus.type(); }
    int recordingsMask() const { return m_shutdownStatus.recordingsMask(); }
    int autoShutdownCount() const { return m_autoShutdownCount; }
    bool keyboardLocked() const { return m_keyboardLocked; }
    bool batteryScreenShown() const { return m_batteryScreenShown; }
    NxView::NxStartErrWindow* startErrorWindow() const { return m_startErrWindow; }
    NxCtx::NxContextMgr* contextManager() const { return m_contextMgr; }
    bool autoShutdownTimerActive() const;
    bool inactivityTimerActive() const;
    bool batteryTimerActive() const;
    NxCoreServices* services() const { return m_services.get(); }

    static NxStatusCore coreStatus();
    static void setCoreStatus(NxStatusCore status);

public slots:
    void startThreadAcqAndCp();
    void closeErrWin();
    void askShutdown();
    void okShutdown();
    void okReboot();
    void okShutdownAuto();
    void okShutdownBat();
    void okPowerFailure();
    void slotInactivity();
    void slotBatteryStatus(NxCtx::BatteryStatus status, bool charging);
    // SIGTERM, SIGINT or SIGHUP: the same ordered power-off as the power key.
    void terminationRequested();

    void enterBatteryMode();
    void exitBatteryMode();
    void enterLowPowerMode();
    void exitLowPowerMode();
    void standartOpToDowngradedOp();
    void DowngradedOpToStandartOp();
    void restartRecordings();

signals:
    void quitLogs(QThread* thread);
    void quitAcqMeasure(QThread* thread, NxControler::NxShutdownType type);
    void newAskShutdown();
    void newWaitAskStorage();

private:
    bool handleCoreEvent(QEvent* event);
    void lockKeyboard(bool locked);
    void showMainWindow(bool visible);
    void showBatteryWindow(bool visible);
    NxCtx::BatteryStatus readBattery(bool* charging = nullptr);
    void stopTimers();
    void startStorage();
    void waitStorageEnd();
    void stopStorage();
    void startSystemLog();
    void stopSystemLog();
    int startAcquisition(NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal, char*);
    void stopAcqAcquisition();
    void startControlPanel();
    // False when the interpreter was left running.
    bool stopControlPanel();

    NxErrorStart m_error;
    std::unique_ptr<NxCoreServices> m_services;
    QCoreApplication* m_application = nullptr;
    NxView::NxMainWindow* m_mainWindow = nullptr;
    NxView::NxBatteryWindow* m_batteryWindow = nullptr;
    NxView::NxStartErrWindow* m_startErrWindow = nullptr;
    NxCtx::NxContextMgr* m_contextMgr = nullptr;
    NxKeyboard::NxKeyboardMgr* m_keyboardMgr = nullptr;
    NxTimeApp::NxDateTimeMgr* m_dateTimeMgr = nullptr;
    NxInterruptManager* m_interruptMgr = nullptr;
    NxWriterReaderStorage::NxStorageManagerThread* m_storageThread = nullptr;
    NxSystemLog::NxSystemLogThread* m_systemLogThread = nullptr;
    NxControlPanel::NxControlPanelThread* m_controlPanel = nullptr;
    NxContainer::NxLiveDisplay* m_liveDisplay1 = nullptr;
    NxContainer::NxLiveDisplay* m_liveDisplay2 = nullptr;
    NxShutdownStatus m_shutdownStatus;
    int m_autoShutdownCount = 0;
    QTimer* m_autoShutdownTimer = nullptr;
    QTimer* m_inactivityTimer = nullptr;
    QTimer* m_batteryTimer = nullptr;
    bool m_keyboardLocked = false;
    bool m_batteryScreenShown = false;
    bool m_shutDown = false;
    bool m_terminationPending = false;
    bool m_remoteLeftRunning = false;
};

} // namespace NxControler
