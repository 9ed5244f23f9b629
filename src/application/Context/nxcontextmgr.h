#pragma once

#include "Acquisition/nxmeasurerequester.h"
#include "Common/nxacquisitionrequest.h"
#include "Common/nxdisplayid.h"
#include "Common/nxfiltermode.h"
#include "Common/nxlocator.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxbatterystatus.h"
#include "Context/Screen/nxmessages.h"
#include "Context/Services/nxalarmmail.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/Services/nxremoterequestpolicy.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextid.h"
#include "StateMachines/nxrecordingstatus.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

#include <log4cplus/logger.h>

class QCoreApplication;
class QEvent;

namespace Nx {
class NxEventAlarm;
}
namespace NxCamp {
enum NxCampaignType : int32_t;
}

namespace NxConf {
class NxConfAlarm;
class NxConfiguration;
class NxConfTransient;
class NxConfTrend;
} // namespace NxConf
namespace NxKeyboard {
class NxKeyboardMgr;
}
namespace NxTimeApp {
class NxDateTimeMgr;
}

namespace NxCtx {

class NxContext;
class NxFunctionKeyRouter;
class NxDeviceWarnings;
class NxPhotoKey;
class NxRequestRouter;
class NxScreenSource;
class NxSoftKeyHighlighter;
class NxContextAlarm;
class NxContextAlarmRecording;
class NxContextDevice;
class NxContextEnergy;
class NxContextEnergyCount;
class NxContextFpga;
class NxContextHarmonic;
class NxContextHelp;
class NxContextHistoryItem;
class NxContextHome;
class NxContextInrush;
class NxContextInrushRecording;
class NxContextMessages;
class NxContextMonitor;
class NxContextMonitorOutcome;
class NxContextMonitorRecording;
class NxContextNetworkEthernet;
class NxContextNetworkWap;
class NxContextNetworkWifi;
class NxContextPhoto;
class NxContextPower;
class NxContextRecording;
class NxContextProfile;
class NxContextTransient;
class NxContextTransientRecording;
class NxContextTrend;
class NxContextTrendRecording;
class NxContextWaveform;
class NxScreenshotManager;

// Buttons of the home screen and the header.
enum HomeButtonId : int32_t {
    HOME_BUTTON_SETUP = 0,
    HOME_BUTTON_PHOTO = 1,
    HOME_BUTTON_TREND = 2,
    HOME_BUTTON_ALARM = 3,
    HOME_BUTTON_WAVEFORM = 4,
    HOME_BUTTON_TRANSIENT = 5,
    HOME_BUTTON_MONITORING = 6,
    HOME_BUTTON_HARMONIC = 7,
    HOME_BUTTON_INRUSH = 8,
    HOME_BUTTON_ENERGY = 9,
    HOME_BUTTON_POWER = 10
};

// State of the header's photo button.
enum PhotoBtnState : int32_t { PHOTO_BTN_IDLE = 0, PHOTO_BTN_PRESSED = 1, PHOTO_BTN_SAVING = 2, PHOTO_BTN_ERROR = 3 };

// Owner of every context, of the navigation history and of the current screen. GUI thread
// only: whatever comes from other threads arrives through queued connections.
class NxContextMgr : public NxAcquisition::NxMeasureRequester {
    Q_OBJECT
public:
    // Order of the pending-rescan flags.
    enum RescanKind {
        RESCAN_ALARM = 0,
        RESCAN_INRUSH,
        RESCAN_TRANSIENT,
        RESCAN_MONITORING,
        RESCAN_PHOTO,
        RESCAN_TREND
    };

    NxContextMgr(QCoreApplication* application, NxKeyboard::NxKeyboardMgr* keyboard,
                 NxTimeApp::NxDateTimeMgr* dateTime);
    ~NxContextMgr() override;

    void setMainWindow(NxScreenSource* window);
    void startProfil();
    void startOtherContexts();
    void associateNxMenu(NxSoftKeyHighlighter* menu);

    QCoreApplication* coreApplication() const { return m_application; }
    // Null once the keyboard manager is gone (it may go first at shutdown).
    NxKeyboard::NxKeyboardMgr* keyboard() const;
    NxTimeApp::NxDateTimeMgr* dateTime() const { return m_dateTime; }
    // Contexts register here the remote requests they serve.
    NxRequestRouter& requestRouter() const { return *m_requests; }
    NxContextHelp* contextHelp() const { return m_help; }
    NxContextWaveform* contextWaveform() const { return m_waveform; }
    NxContextEnergy* contextEnergy() const { return m_energy; }
    NxContextPower* contextPower() const { return m_power; }
    NxContextHarmonic* contextHarmonic() const { return m_harmonic; }
    NxContextHome* contextHome() const { return m_home; }
    NxContextConfiguration* contextConfiguration() const { return m_configuration; }
    NxContextTrend* contextTrend() const { return m_trend; }
    NxContextTrendRecording* contextTrendRecording() const { return m_trendRecording; }
    NxContextEnergyCount* contextEnergyCount() const { return m_energyCount; }
    NxContextNetworkEthernet* contextEthernet() const { return m_ethernet; }
    NxContextNetworkWap* contextWap() const { return m_wap; }
    NxContextNetworkWifi* contextWifi() const { return m_wifi; }
    NxContextProfile* contextProfile() const { return m_profile; }
    NxContextInrush* contextInrush() const { return m_inrush; }
    NxContextMonitor* contextMonitor() const { return m_monitor; }
    NxContextMonitorOutcome* contextMonitorOutcome() const { return m_monitorOutcome; }
    NxContextTransient* contextTransient() const { return m_transient; }
    NxContextInrushRecording* contextInrushRecording() const { return m_inrushRecording; }
    NxContextMonitorRecording* contextMonitorRecording() const { return m_monitorRecording; }
    NxContextTransientRecording* contextTransientRecording() const { return m_transientRecording; }
    NxContextAlarm* contextAlarm() const { return m_alarm; }
    NxContextAlarmRecording* contextAlarmRecording() const { return m_alarmRecording; }
    NxContextPhoto* contextPhoto() const { return m_photo; }
    NxContextMessages* contextMessages() const { return m_messages; }
    NxContextDevice* contextDevice() const { return m_device; }
    NxContextFpga* contextFpga() const { return m_fpga; }
    NxScreenshotManager* screenshotManager() const;
    NxView::NxDisp::NxDisplayId previousDisplayHelpId() const { return m_previousDisplayHelp; }
    NxContext* contextUnderMessage() const { return m_contextUnderMessage; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }
    bool pendingRescan(RescanKind kind) const { return m_pendingRescan[kind]; }
    int historySize() const { return m_history.size(); }
    QTimer* trendPollTimer() const { return m_trendPollTimer; }
    QTimer* transientPollTimer() const { return m_transientPollTimer; }

    // The last step, null when the history is empty.
    NxContextHistoryItem* getCurrentHistoryItem() const;
    // The current step's sub-mode, read for the given context: false unless the step is that
    // context's own and carries its sub-mode type. Keys, touches and soft keys reach only that
    // context, so a context that reads its sub-mode here never acts on another screen's step.
    template <typename SubMode> bool currentSubMode(NxContext const* owner, SubMode& mode) const
    {
        NxContextHistoryItem const* item = getCurrentHistoryItem();
        return item != nullptr && item->subModeOf(owner, mode);
    }
    // The step before the last, null with fewer than two steps.
    NxContextHistoryItem* getPreviousHistoryContext();
    // Replaces the current step when equal to it, goes back one step when equal to the
    // previous one (false), appends otherwise.
    bool appendToHistory(NxContext* context, QVariant subMode, unsigned char subMenu, bool compareSubMenu);
    // Drops the last step; its context is deactivated when the history leaves it.
    void removeFromHistory();
    void clearHistory();
    // Drops steps until the last one is the context (with that sub-mode when one is given).
    void clearHistoryUntil(NxContext* context, QVariant const& subMode);
    // Makes a context current; a null context goes back one step. The context of the current
    // step is the only screen context activated (its keys connected): the one it replaces is
    // deactivated once, whatever path left it.
    void switchDisplayContext(NxContext* context, QVariant subMode, unsigned char subMenu, bool rescan);
    void previousDisplayContext();
    // Announces the current context's screen; the keys stay locked until it is in place.
    void sendNewDisplay();

    // The settings a set-up page edits: those of the monitoring profile being edited while a
    // monitoring page of that kind is shown, the live ones otherwise. The flag is the change
    // flag of the section accessor.
    using ConfigurationLock = Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper;
    NxConf::NxConfAlarm* getRelevantConfAlarm(ConfigurationLock& configuration, bool flag);
    NxConf::NxConfTransient* getRelevantConfTransient(ConfigurationLock& configuration, bool flag);
    NxConf::NxConfTrend* getRelevantConfTrend(ConfigurationLock& configuration, unsigned char index, bool flag);
    // True on a monitoring page (but the quick start) while the profile edited is read-only.
    // Takes the configuration lock: never call it while holding it.
    bool isRelevantConfWriteProtected();

    // Re-reads the campaign list of the current context when it is a campaign screen.
    void startCampaignScan();

    // Global warnings; recording is allowed while no code other than 702 is listed.
    void addGlobalWarning(short code);
    void removeGlobalWarning(short code);
    QVector<short> getGlobalWarnings() const { return m_globalWarnings.codes(); }
    // A card a recording found full is looked at again: with room enough its warning goes.
    // True when it went and recording is allowed again. Takes the state-machines lock.
    bool cardRoomAgain();
    // Every start's judgement of the card's room, as at its announcement: the full-card
    // warning follows the room both ways. False when the card cannot hold the start. Takes
    // the state-machines lock: never called while it or the configuration lock is held.
    bool cardHoldsStart();

    // Starts or stops a recording or acts on the counters in the measurement thread.
    void sendNewAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType);
    NxRecordingStatus getRecordingStatus(NxCamp::NxCampaignType type) const;
    bool isThisFileBeingWritten(QString text) const;
    void stopAllRecInprogress();
    void reboot();
    // The FPGA lost its link with the processor system: a reboot, but only once the FPGA
    // context has started that link (an early report at start-up would reboot in a loop).
    void hpsFailure();

    bool event(QEvent* event) override;
    // The manager's own remote commands (15, 16, 17); 3 for any other.
    int execControlPanelRequest(NxCtx::NxControlPanelCommand command, int value, void* pointer);
    // Where remote results go: the interpreter's semP_controlPanel once it exists.
    void setControlPanelAnswer(std::function<void(int)> answer) { m_controlPanelAnswer = std::move(answer); }
    // Folder of the remote screenshots below "/tmp/SD/", named after the model code.
    QString modelFolder() const;
    // A remote schedule document for a kind (CP_ALARM ... CP_MONITOR) that may run by its
    // schedule, handed to the kind's context: a SCPI error index.
    int moveHeldSchedule(NxCtx::NxControlPanelCommand kind, QJsonObject const& document);

    void setNewMessage(NxCtx::NxMessages message);
    void exitContextMessage();
    void manageYesAndEnterMessage(NxCtx::NxMessages message);
    int heldMessageCount() const;

    bool receiveNewAlarmEvent(Nx::NxEventAlarm const* event);
    void pushEmailContent(QString const& line);
    NxAlarmMail& alarmMail() { return m_alarmMail; }
    int32_t snapshotState() const;

public slots:
    // Loads "<catalogue folder>/nx_<code>.qm"; a missing catalogue leaves the texts untranslated.
    void manageLanguageChange(QString const& languageCode, int number);

    // Function keys.
    void manageHomeKeyPressed();
    void manageHomeKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();
    void manageSetupKeyPressed();
    void manageSetupKeyReleased();
    void manageHelpKeyPressed();
    void manageHelpKeyReleased();
    void managePhotoKeyPressed();
    void managePhotoKeyReleased();
    void managePhotoKeyFromHeaderPressed();
    void managePhotoKeyFromHeaderReleased();
    void manageAlarmKeyPressed();
    void manageAlarmKeyReleased();
    void manageWaveformKeyPressed();
    void manageWaveformKeyReleased();
    void managePowerKeyPressed();
    void managePowerKeyReleased();
    void manageEnergyKeyPressed();
    void manageEnergyKeyReleased();
    void manageTrendKeyPressed();
    void manageTrendKeyReleased();
    void manageTransientKeyPressed();
    void manageTransientKeyReleased();
    void manageInrushKeyPressed();
    void manageInrushKeyReleased();
    void manageMonitoringKeyPressed();
    void manageMonitoringKeyReleased();
    void manageHarmonicKeyPressed();
    void manageHarmonicKeyReleased();
    void manageQuickStartTrendKeyReleased();
    void manageSetupShortcutRequest(NxCtx::NxConfigSubMode subMode);

    void networkDefaultSetupSlot();
    bool snapshotRequest();
    void slotSnapshotEnding();
    void emailTimeoutSlot();
    void scanSensorsSlot();
    void pollTrendStatusSlot();
    void pollTransientStatusSlot();
    void manageRecordDataFlushing(QString path);
    void sdCardMountedSlot(bool mounted);
    void usbKeyMountedSlot(bool mounted);
    void sensorStatusSlot(bool ok);
    void batteryStatusSlot(NxCtx::BatteryStatus status);
    void dateTimeErrorSlot();
    void askShutdown();

signals:
    // newDisplay and newAcquisitionRequest come from NxAcquisition::NxMeasureRequester.
    void UpdateHeaderBarGraph(NxView::NxDisp::NxDisplayId display);
    void newDisplayContextActivated(NxCtx::NxContextId type);
    void homeBtnSelected(bool on);
    void helpBtnSelected(bool on);
    void backBtnSelected(bool on);
    void photoBtnState(NxCtx::PhotoBtnState state);
    void okShutdown();
    void okPowerFailure();
    void okReboot();
    void newGlobalWarning();
    void buttonSelectedInHomeView(NxCtx::HomeButtonId button, bool on);

private:
    // What cuts left of the campaigns' stop-document reservations on a card no campaign
    // writes on, removed. False when a kind still waits or records: the sweep is owed.
    bool removeLeftReservations();
    // The owed sweep, made when no kind waits or records any more.
    void sweepIfOwed();
    // Every kind that waits or records, the session first, stopped with `type`.
    void stopAllRecordings(NxConf::NxStopType type);
    // The card went away under the kinds that wait or record on it: they end as on a write
    // error. Takes the state-machines lock: never called while it is held.
    void recordingsLostTheCard();
    // The key routes and the photo key read the manager's navigation state.
    friend class NxFunctionKeyRouter;
    friend class NxPhotoKey;

    void createAllContexts();
    void setInitialContext();
    void connectKeys();
    NxContext* currentContext() const;
    NxContextId currentType() const;
    bool messagesCurrent() const;
    int dispatchControlPanelRequest(NxControlPanelCommand command, int value, void* pointer);
    // Which context serves each remote request.
    void serveControlPanelRequests();
    // Brings a recording screen that served a monitoring campaign back to its own folder.
    void fixRecordingPath(NxContextRecording* context, QString const& word, RescanKind kind);
    NxView::NxDisp::NxDisplayId currentDisplay();
    // The screen context activated by the manager, when it is no longer current, is
    // deactivated, once; the current step's context is activated when it is not yet (again,
    // after a deactivation, when refresh is asked).
    void settleActiveContext(bool refresh);
    void leaveActiveContext();

    QCoreApplication* m_application;
    QTranslator m_translator;
    QPointer<NxKeyboard::NxKeyboardMgr> m_keyboard;
    NxTimeApp::NxDateTimeMgr* m_dateTime;
    NxView::NxDisp::NxDisplayId m_previousDisplayHelp = NxView::NxDisp::DISPLAY_NONE;
    NxContext* m_contextUnderMessage = nullptr;

    NxContextAlarm* m_alarm = nullptr;
    NxContextConfiguration* m_configuration = nullptr;
    NxContextEnergy* m_energy = nullptr;
    NxContextHarmonic* m_harmonic = nullptr;
    NxContextHelp* m_help = nullptr;
    NxContextHome* m_home = nullptr;
    NxContextInrush* m_inrush = nullptr;
    NxContextMonitor* m_monitor = nullptr;
    NxContextMonitorOutcome* m_monitorOutcome = nullptr;
    NxContextPhoto* m_photo = nullptr;
    NxContextPower* m_power = nullptr;
    NxContextTransient* m_transient = nullptr;
    NxContextTrend* m_trend = nullptr;
    NxContextWaveform* m_waveform = nullptr;
    NxContextMessages* m_messages = nullptr;
    NxContextTrendRecording* m_trendRecording = nullptr;
    NxContextAlarmRecording* m_alarmRecording = nullptr;
    NxContextInrushRecording* m_inrushRecording = nullptr;
    NxContextTransientRecording* m_transientRecording = nullptr;
    NxContextMonitorRecording* m_monitorRecording = nullptr;
    NxContextEnergyCount* m_energyCount = nullptr;
    NxContextNetworkEthernet* m_ethernet = nullptr;
    NxContextNetworkWap* m_wap = nullptr;
    NxContextNetworkWifi* m_wifi = nullptr;
    QPointer<NxScreenshotManager> m_screenshotManager;
    NxContextProfile* m_profile = nullptr;
    NxContextDevice* m_device = nullptr;
    NxContextFpga* m_fpga = nullptr;

    QTimer* m_trendPollTimer = nullptr;
    QTimer* m_transientPollTimer = nullptr;
    bool m_pendingRescan[6] = {false, false, false, false, false, false};
    // The card's sweep was owed at its announcement: it is made once every kind is idle (the
    // recordings a removal stopped may still be ending when the card is back).
    bool m_sweepOwed = false;
    std::unique_ptr<NxFunctionKeyRouter> m_functionKeys;
    std::unique_ptr<NxRequestRouter> m_requests;
    std::unique_ptr<NxPhotoKey> m_photoKey;
    std::unique_ptr<NxDeviceWarnings> m_deviceWarnings;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    NxGlobalWarnings m_globalWarnings;
    NxAlarmMail m_alarmMail;
    std::function<void(int)> m_controlPanelAnswer;
    QVector<NxContextHistoryItem*> m_history;
    // The screen context whose keys are connected; null while none is (or once it is gone).
    QPointer<NxContext> m_active;
    bool m_started = false;
    log4cplus::Logger m_logger;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::HomeButtonId)
Q_DECLARE_METATYPE(NxCtx::PhotoBtnState)
