#pragma once

#include "Acquisition/nxacqconfig.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/Sections/nxvoltageratio.h"
#include "ConfigurationEnums/nxcampaigntype.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxratiosconfig.h"
#include "Context/nxcontext.h"
#include "StateMachines/nxrecordingstatus.h"
#include "tools/Network/nxipconfig.h"

#include <QFuture>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <atomic>
#include <functional>
#include <log4cplus/logger.h>

namespace NxConf {
class NxConfiguration;
class NxConfMemory;
class NxConfTrend;
class NxConfEnergy;
class NxConfHookUp;
class NxConfSensorsRatios;
} // namespace NxConf

namespace NxCamp {
class NxCampaignParser;
class NxCampaignReader;
} // namespace NxCamp

namespace NxCtx {

class NxContextTimer;
enum NxInterface : int32_t;

// The set-up page shown, carried as the sub-mode of the configuration context's history items.
enum NxConfigSubMode : int32_t {
    CONFIG_SUBMODE_GENERAL = 1,
    CONFIG_SUBMODE_ABOUT = 2,
    CONFIG_SUBMODE_ALARM = 3,
    CONFIG_SUBMODE_CALCULATION = 4,
    CONFIG_SUBMODE_HOOK_UP = 5,
    CONFIG_SUBMODE_DATE_TIME = 6,
    CONFIG_SUBMODE_DISPLAY = 7,
    CONFIG_SUBMODE_ENERGY = 8,
    CONFIG_SUBMODE_INRUSH = 9,
    CONFIG_SUBMODE_LANGUAGE = 10,
    CONFIG_SUBMODE_MEMORY = 11,
    CONFIG_SUBMODE_MONITORING = 12,
    CONFIG_SUBMODE_MOTOR = 13,
    CONFIG_SUBMODE_NETWORK = 14,
    CONFIG_SUBMODE_SENSORS_RATIOS = 15,
    CONFIG_SUBMODE_TIME_ZONE = 16,
    CONFIG_SUBMODE_TRANSIENT = 17,
    CONFIG_SUBMODE_TREND = 18,
    CONFIG_SUBMODE_UPDATE = 19
};

// Which handler a key passing a recording page's forwarding check goes to.
enum NxKeyAction : int32_t { KEY_ACTION_PRESSED = 0, KEY_ACTION_RELEASED = 1 };

// State of the remote relay link.
enum NxHrxConnectionState : int32_t {
    HRX_DISCONNECTED = 0,
    HRX_CONNECTING = 1,
    HRX_CONNECTED = 2,
    HRX_CONNECTION_FAILED = 3
};

// Controller of every set-up page. The pages are not objects: the sub-mode of the current
// history item names the page and its sub-menu the tab, and every key slot, the touch slot,
// displayId and checkWarnings dispatch on it to the page's handlers (one source file per
// family of pages). Draws nothing: the set-up screens read its getters and follow its signals.
// GUI thread, but for setHrxConnectionState.
class NxContextConfiguration : public NxContext {
    Q_OBJECT
public:
    static constexpr NxConfigSubMode defaultSubMode = CONFIG_SUBMODE_GENERAL;
    // Warnings of the pages named here.
    static constexpr short WARNING_NO_UPDATE = 600;
    static constexpr short WARNING_STOP_RECORDS_FOR_UPDATE = 601;

    explicit NxContextConfiguration(NxContextMgr* manager);
    ~NxContextConfiguration() override;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    // The current page's screen; the General page's for an unreadable sub-mode.
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_CONFIGURATION; }

    // Resets the page state before the set-up key opens the pages.
    void init();

    uint8_t subPage() const { return m_subPage; }
    void setSubPage(uint8_t const& page) { m_subPage = page; }
    uint8_t trendConfigurationId() const { return m_trendConfigurationId; }
    void setTrendConfigurationId(uint8_t const& id) { m_trendConfigurationId = id; }
    // The entry selected in the General page's two menus: column 1 or 2, row from 1.
    uint8_t selectedRow() const { return m_selectedRow; }
    uint8_t selectedColumn() const { return m_selectedColumn; }
    void setSelectedRow(uint8_t const& row) { m_selectedRow = row; }
    void setSelectedColumn(uint8_t const& column) { m_selectedColumn = column; }
    void setSelectedObjRow(uint8_t const& row) { m_selectedObjRow = row; }
    void setSelectedObjColumn(uint8_t const& column) { m_selectedObjColumn = column; }
    uint8_t popupSelectedRow() const { return m_popupSelectedRow; }
    void setPopupSelectedRow(uint8_t const& row) { m_popupSelectedRow = row; }
    uint8_t popupSelectedPage() const { return m_popupSelectedPage; }
    uint8_t popupMinPage() const { return m_popupMinPage; }
    uint8_t popupMaxPage() const { return m_popupMaxPage; }
    int16_t currentPage() const { return m_currentPage; }
    int16_t lastPage() const { return m_lastPage; }
    QString getCurrentLanguage() const { return m_currentLanguage; }
    bool configurationLocked() const { return m_configurationLocked; }

    // Stores the flag, announces it and new soft keys; leaving also resets the pop-up list.
    void setEditionMode(bool on);
    // Stores the flag alone.
    void setInEditionMode(bool on) { m_editionMode = on; }

    // Any thread: one atomic store, then newWarnings (queued to the GUI thread's receivers).
    NxHrxConnectionState hrxConnectionState() const { return m_hrxConnectionState.load(); }
    void setHrxConnectionState(NxHrxConnectionState state);

    // A file transfer waits for its confirmation.
    bool getTransfertFlipFlop() const { return m_transferFlipFlop; }
    void setTransfertFlipFlop(bool on) { m_transferFlipFlop = on; }
    bool getCopyRunning() const { return m_copyRunning.load(); }
    // The folder being copied to the USB key; empty when none or when the copy holds it
    // longer than a second.
    QString getTransferedFolder();
    uint8_t recordTypeDisplayedInIntoModeSubMenu() const { return m_openedFolderType; }
    // A campaign list of the memory page is shown: back returns to its medium's list, which
    // the page does itself.
    bool memoryCampaignListShown() const;
    // The next selectable row of a media or profile list from `row` (1-based) in the key's
    // direction, with wrap-around; 0 when none. start is -1 on the first call.
    uint8_t selectNextOrPreviousRow(NxConf::NxConfMemory* list, uint8_t row, NxKeyboard::NxKey key, int8_t start);
    // The copy task's work, in the calling thread: sets the copy-running flag, copies the
    // selected campaigns of the list to the USB key while it stays set, then clears it.
    void copyDirectoriesFromSdcardToUsbKey(NxConf::NxConfMemory* list);
    // The folder-tree copy of the copy task (the file-system service's by default).
    using NxFolderCopy = std::function<bool(QString const&, QString const&, std::atomic_bool const*)>;
    void setFolderCopyFunction(NxFolderCopy copy);
    // The question whether to stop another network interface is shown.
    bool interfaceStopQuestionPending() const { return m_stopInterfaceRequest; }
    void setInterfaceStopQuestionPending(bool on) { m_stopInterfaceRequest = on; }
    void setDeleteSelected(bool on) { m_deleteSelected = on; }
    // The memory page's refusal of a deletion: a campaign of the kind records, is about to or
    // is stopping, or a file being written or a running recording's log lies at or below the
    // path (an instrument path).
    bool deletionRefused(QString const& path, NxCamp::NxCampaignType type) const;
    // The same for a path of the card named by a remote client (a deletion or a write): the
    // kind is that of the card's folder the path lies in.
    bool cardDeletionRefused(QString const& path) const;
    // True when a log a running recording writes (the events log, the flagging log) is the
    // instrument path or lies below it, compared by real paths (links resolved).
    static bool recordingLogAtOrBelow(QString const& path);

    // False with the warnings when no package is there (600) or a recording is above idle (601).
    bool startUpdateIsAllowed(QVector<short>* warnings);

    // A scan of the four current inputs (status and type each): taken into the sensor
    // settings unless counting, a recording or a profile operation runs; sensorsUpdated in
    // every case.
    void updateSensors(NxAcquisition::TSensorsInfos const* infos);
    // On a three-wire three-phase system with one current channel missing, gives it the
    // sensor and ratio of its two identical references, as simulated (status 4).
    static void findSimulatedSensor(NxConf::NxConfHookUp* hookUp, NxConf::NxConfSensorsRatios* sensors);
    // The next row of the alarm list from `row` in the direction of the key (up for the up
    // key, down otherwise), wrapping over 1..5, whose cell in the column may change: column 1
    // activation, 2 definition, 3 and 4 the adjacent row; 0 when none may.
    uint8_t nextSelectedObjRowAlarm(uint8_t column, uint8_t row, uint8_t key) const;
    // The monitoring profile the Monitoring set-up page shows now (opened, or stepped to) has its
    // refused alarm slots told, as a loaded user's profile has. Takes the configuration lock.
    void tellMonitorProfileShown();

    // Recording status of the recording screens, true above standby-or-idle (status > 1).
    bool getAlarmRecordingStatus() const;
    bool getInrushRecordingStatus() const;
    bool getTransientRecordingStatus() const;
    bool getTrendRecordingStatus() const;
    bool getMonitorRecordingStatus() const;
    // The profile being edited may change: not read-only, no counting, recording or profile
    // operation in progress.
    bool isEditableMonitor();
    // Cancels a pending profile deletion; false when none was pending.
    bool clearDeleteStatus();
    // The quantity behind a cell of the trend measurement page's current sub-page: the
    // standard grid on 1 (0 in its holes), the harmonic rows on 2, the inter-harmonic rows on
    // 3, Vrms on any other.
    NxConf::NxGlobalType lineColumnToMeasId(uint8_t line, uint8_t column) const;
    // The transient pages of a monitoring profile (its sub-menus 4 to 6): their page changes
    // stay within the monitoring pages, the rest is the live pages' handling.
    void manageKeyReleasedMonitorTransientClassicA(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitorTransientClassicV(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitorTransientSurge(NxKeyboard::NxKey key);

public slots:
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageLeftKeyPressed();
    void manageLeftKeyReleased();
    void manageRightKeyPressed();
    void manageRightKeyReleased();
    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu2KeyPressed();
    void manageMenu3KeyPressed();
    void manageMenu4KeyPressed();
    void manageMenu5KeyPressed();
    void manageMenu6KeyPressed();
    void manageMenu7KeyPressed();
    void manageMenu8KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyReleased();
    void manageMenu3KeyReleased();
    void manageMenu4KeyReleased();
    void manageMenu5KeyReleased();
    void manageMenu6KeyReleased();
    void manageMenu7KeyReleased();
    void manageMenu8KeyReleased();
    void manageObjectPressed(uint8_t row, uint8_t column);
    void manageTimeout();

    // Progress of the state machines, told once their lock is released.
    void manageDateTimeSyncStatus(bool first, bool synchronised, NxConf::NxDateTimeSource source, bool last);
    void manageEnergyInProgress(bool on);
    void manageCountingOrEnergyInProgress(bool on);
    void manageAlarmOrTrendOrMonitoringInProgress(bool on);
    void manageCountingOrRecordingInProgress(bool on);

    // Display page.
    void autoIncreaseBrightnessLevel();
    void autoDecreaseBrightnessLevel();
    void autoIncreaseColor();
    void autoDecreaseColor();
    // Installs the night or the day colours and images of the mode last switched to; the
    // restyle follows from newAppColors.
    void updateNightModeActivated();
    // General, language and update pages.
    void passwordChangedSlot(QString const& password);
    void languageChangedSlot(QString code, int index);
    void updateAvailable();
    // Memory page.
    void manageSdCardStatus(bool mounted);
    void manageUsbKeyStatus(bool mounted);
    void removeCompleted();
    void updateFileManagerCurrentList(bool status);
    void memoryDirectoryRemoved(QString path);
    // Network page.
    void manageWifiScanStatus();
    void manageNewIpAutoConfig(NxTools::NxIpStatus status, QString address, QString netmask, QString gateway);
    void newEnableStateSlot(bool enable, QString devicePassword);
    // Sensors and ratios page.
    void updateRatiosConfig(NxConf::NxRatiosConfig config);
    void updateSimulatedSensor();

signals:
    void copyFileSignal(QString folder);
    void highVoltageWarning(bool on);
    void rpmWarning(bool on);
    void enterKeyPressed(int32_t index);
    void editionBackgroundWork(bool on);
    // The page switched its sub-menu without a new display.
    void newSubMenu();
    void newSubPage();
    void newSubPageTrendNumber();
    // An icon identifier of the screens (NxView::NxIconId).
    void newPopUpIcon(int icon);
    void newPageSelectedPopup();
    void newRowSelectedPopup(int32_t row);
    void newRowContentPopup(int32_t row, QStringList content);
    void scanSensorsSignal();
    void deleteModeSelected(bool on);
    void transfertModeSelected(bool on);
    void updateDisplay(bool refresh = false);
    void newCheckedItemState(uint32_t item, bool checked);
    void newUserState(uint8_t user, bool on);
    void newPage(int16_t page);
    // The detected sensors have been taken into the sensor settings.
    void sensorsUpdated();
    void signalWpsActive();
    void signalStopInterfaceAsked(bool on);
    void signalSetTextInKeyboardEditLine(QString text);

private:
    using KeyHandler = void (NxContextConfiguration::*)(NxKeyboard::NxKey);

    // The sub-mode and sub-menu of the current history item; false when there is none or its
    // sub-mode is not one.
    bool currentPage(NxConfigSubMode* subMode, uint8_t* subMenu = nullptr) const;
    uint8_t currentSubMenu() const;
    // One key through the sub-mode x slot table, the lock filter and the page's handlers.
    void dispatchKey(NxKeyboard::NxKey key, NxKeyAction action);
    void pressedHandler(NxConfigSubMode subMode, NxKeyboard::NxKey key);
    void releasedHandler(NxConfigSubMode subMode, NxKeyboard::NxKey key);
    void forwardingCheck(NxConfigSubMode subMode, NxKeyboard::NxKey key, NxKeyAction action);
    // Whether an arrow, enter or touch may reach the page while a lock password is set.
    bool passesLock(NxConfigSubMode subMode) const;
    // Appends (this, sub-mode, sub-menu) and shows it.
    void showPage(NxConfigSubMode subMode, uint8_t subMenu);
    void clearPopupSelection();
    void highlight(uint8_t button, bool on);
    // Back on a page with nothing left to cancel goes to the screen before, through the manager; other keys do nothing.
    void leavePageOnBack(NxKeyboard::NxKey key);

    // ---- General (nxcontextconfigurationgeneral.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdGeneral();
    QVector<short> checkWarningsGeneral();
    void manageKeyPressedGeneral(NxKeyboard::NxKey key);
    void manageKeyReleasedGeneral(NxKeyboard::NxKey key);
    void manageObjectPressedGeneral(uint8_t row, uint8_t column);
    void openGeneralEntry(uint8_t subMenu);
    void openGeneralTab(uint8_t subMenu);
    void cancelProfileReset();
    void enterProfileTab();
    NxView::NxDisp::NxDisplayId displayIdAbout();
    QVector<short> checkWarningsAbout();
    void manageKeyPressedAbout(NxKeyboard::NxKey key);
    void manageKeyReleasedAbout(NxKeyboard::NxKey key);
    bool aboutTabExists(uint8_t tab) const;
    NxView::NxDisp::NxDisplayId displayIdLanguage();
    QVector<short> checkWarningsLanguage();
    void manageKeyPressedLanguage(NxKeyboard::NxKey key);
    void manageKeyReleasedLanguage(NxKeyboard::NxKey key);
    void manageObjectPressedLanguage(uint8_t row, uint8_t column);
    NxView::NxDisp::NxDisplayId displayIdUpdate();
    QVector<short> checkWarningsUpdate();
    void manageKeyPressedUpdate(NxKeyboard::NxKey key);
    void manageKeyReleasedUpdate(NxKeyboard::NxKey key);
    void manageObjectPressedUpdate(uint8_t row, uint8_t column);

    // ---- Display (nxcontextconfigurationdisplay.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdDisplay();
    QVector<short> checkWarningsDisplay();
    void manageKeyPressedDisplay(NxKeyboard::NxKey key);
    void manageKeyReleasedDisplay(NxKeyboard::NxKey key);
    void manageObjectPressedDisplay(uint8_t row, uint8_t column);
    void increaseColor();
    void decreaseColor();
    void increaseBrightnessLevel();
    void decreaseBrightnessLevel();
    void startAutoRepeat(void (NxContextConfiguration::*step)());
    // Stops the repeat; a key released before the first repeated step makes one step.
    void stopAutoRepeat();
    void stopAutoRepeatSilently();
    void autoRepeatTick(void (NxContextConfiguration::*step)());
    void toggleDisplaySetting(uint8_t subMenu, uint8_t row);
    void cancelColorReset();
    bool displayColorsAreDefault(uint8_t subMenu);

    // ---- Date, time and time zone (nxcontextconfigurationdatetime.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdDateTime();
    QVector<short> checkWarningsDateTime();
    void manageKeyPressedDateTime(NxKeyboard::NxKey key);
    void manageKeyReleasedDateTime(NxKeyboard::NxKey key);
    void manageObjectPressedDateTime(uint8_t row, uint8_t column);
    void manageTimeoutDateTime();
    void manageDateTimeSyncStatusDateTime(bool first, bool synchronised, NxConf::NxDateTimeSource source, bool last);
    NxView::NxDisp::NxDisplayId displayIdTimeZone();
    QVector<short> checkWarningsTimeZone();
    void manageKeyPressedTimeZone(NxKeyboard::NxKey key);
    void manageKeyReleasedTimeZone(NxKeyboard::NxKey key);
    void manageObjectPressedTimeZone(uint8_t row);

    // ---- Memory manager (nxcontextconfigurationmemory.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdMemory();
    QVector<short> checkWarningsMemory();
    void manageKeyPressedMemory(NxKeyboard::NxKey key);
    void manageKeyReleasedMemory(NxKeyboard::NxKey key);
    void manageObjectPressedMemory(uint8_t row, uint8_t column);
    NxConf::NxConfMemory* memoryList(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf, uint8_t subMenu) const;
    void showMemoryTab(uint8_t subMenu);
    void memoryEnterReleased(uint8_t subMenu);
    void memoryArrowReleased(uint8_t subMenu, NxKeyboard::NxKey key);
    void changeCampaignPage(bool next);
    void openMemoryFolder(uint8_t subMenu);
    void deleteMemoryItems(uint8_t subMenu);
    void toggleMemoryDeleteMode(uint8_t subMenu);
    void unmountMemoryMedium(uint8_t subMenu);
    void toggleTransferMode();
    void startCopyTask();
    void copySnapshot(QStringList const& sources);
    void clearMemoryDeleteMode();
    void clearMemoryTransferMode();
    void refreshMediaList(NxConf::NxConfMemory* list);

    // ---- Network (nxcontextconfigurationnetwork.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdNetwork();
    QVector<short> checkWarningsNetwork();
    void manageKeyPressedNetwork(NxKeyboard::NxKey key);
    void manageKeyReleasedNetwork(NxKeyboard::NxKey key);
    void manageObjectPressedNetwork(uint8_t row, uint8_t column);
    // 1 when the tab's interface (0 Ethernet, 1 access point, 2 Wi-Fi) exists and is off.
    uint8_t isEditableNetwork(uint8_t tab);
    // Starts or stops Ethernet, the access point or the Wi-Fi station; a start while another
    // interface runs asks first and completes on the second call.
    void startStopInterface(NxInterface interface);
    // The six rows of the scan list's selected page.
    void updateNetListPopup();

    // ---- Hook-up and calculation (nxcontextconfigurationmeasure.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdHookup();
    QVector<short> checkWarningsHookup();
    void manageKeyPressedHookup(NxKeyboard::NxKey key);
    void manageKeyReleasedHookup(NxKeyboard::NxKey key);
    void manageObjectPressedHookup(uint8_t row, uint8_t column);
    NxView::NxDisp::NxDisplayId displayIdCalcul();
    QVector<short> checkWarningsCalcul();
    void manageKeyPressedCalcul(NxKeyboard::NxKey key);
    void manageKeyReleasedCalcul(NxKeyboard::NxKey key);
    void manageObjectPressedCalcul(uint8_t row, uint8_t column);
    void calculEnter(uint8_t tab, uint8_t row);
    // No counting, recording or profile operation in progress.
    bool isEditableHookup();
    bool isAcqParameterWritable();

    // ---- Sensors and ratios (nxcontextconfigurationsensors.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdSensorsRatios();
    QVector<short> checkWarningsSensorsRatios();
    void manageKeyPressedSensorsRatios(NxKeyboard::NxKey key);
    void manageKeyReleasedSensorsRatios(NxKeyboard::NxKey key);
    void manageObjectPressedSensorsRatios(uint8_t row, uint8_t column);
    void selectFirstEditableSensor();
    bool isEditableSensorsRatios();
    void moveSensorsRow(uint8_t subMenu, bool up);
    void changeSensorsValue(uint8_t subMenu, bool right);
    void sensorsEnter(uint8_t subMenu);
    bool sensorsRowReachable(uint8_t subMenu, uint8_t row);

    // ---- Energy and motor (nxcontextconfigurationenergy.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdEnergy();
    QVector<short> checkWarningsEnergy();
    void manageKeyPressedEnergy(NxKeyboard::NxKey key);
    void manageKeyReleasedEnergy(NxKeyboard::NxKey key);
    void manageObjectPressedEnergy(uint8_t row, uint8_t column);
    // No energy counting in progress; recordings do not lock the energy page.
    bool isEditableEnergy();
    void energyEnter(uint8_t tab, uint8_t window);
    static void toggleWindowDay(NxConf::NxConfEnergy* energy, uint8_t window, uint8_t column);
    NxView::NxDisp::NxDisplayId displayIdMotor();
    void manageKeyPressedMotor(NxKeyboard::NxKey key);
    void manageKeyReleasedMotor(NxKeyboard::NxKey key);
    void manageObjectPressedMotor(uint8_t row, uint8_t column);

    // ---- Alarm (nxcontextconfigurationalarm.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdAlarm();
    QVector<short> checkWarningsAlarm();
    void manageKeyPressedAlarm(NxKeyboard::NxKey key);
    void manageKeyReleasedAlarm(NxKeyboard::NxKey key);
    void manageObjectPressedAlarm(uint8_t row, uint8_t column);
    void alarmKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    void manageKeyPressedAlarmStart(NxKeyboard::NxKey key);
    void manageKeyReleasedAlarmStart(NxKeyboard::NxKey key);
    void manageObjectPressedAlarmStart(uint8_t row, uint8_t column);
    void alarmStartKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    void manageKeyPressedAlarmQuickstart(NxKeyboard::NxKey key);
    void manageKeyReleasedAlarmQuickstart(NxKeyboard::NxKey key);
    void manageObjectPressedAlarmQuickstart(uint8_t row, uint8_t column);
    void alarmQuickstartKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    // An alarm, a monitoring recording or a read-only monitoring profile locks the pages.
    bool alarmPagesLocked() const;
    // The slot of a row of the current sub-page, -1 for none.
    int alarmSlot(uint8_t row) const;
    NxConf::NxAlarmParameters alarmParameters(int slot) const;
    NxRecordingStatus alarmRecordingStatus() const;
    // Whether the slot's enable flag, definition or notification flags may change now.
    bool isEditableAlarmActivation(int slot) const;
    bool isEditableAlarmConfiguration(int slot) const;
    bool isEditableAlarmNotification(int slot) const;
    void changeAlarmSubPage(bool up);
    void alarmStartEnter();
    void storeAlarmDefinition(unsigned char slot);
    void alarmQuickstartEnter();

    // ---- Trend (nxcontextconfigurationtrend.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdTrend();
    QVector<short> checkWarningsTrend();
    void manageKeyPressedTrend(NxKeyboard::NxKey key);
    void manageKeyReleasedTrend(NxKeyboard::NxKey key);
    void manageObjectPressedTrend(uint8_t row, uint8_t column);
    void trendKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    void manageKeyPressedTrendStart(NxKeyboard::NxKey key);
    void manageKeyReleasedTrendStart(NxKeyboard::NxKey key);
    void manageObjectPressedTrendStart(uint8_t row, uint8_t column);
    void trendStartKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    void manageKeyPressedTrendQuickstart(NxKeyboard::NxKey key);
    void manageKeyReleasedTrendQuickstart(NxKeyboard::NxKey key);
    void manageObjectPressedTrendQuickstart(uint8_t row, uint8_t column);
    void trendQuickstartKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    // The trend configuration shown (trendConfigurationId() − 1), or the monitoring profile's.
    NxConf::NxConfTrend* relevantTrend(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf, bool mark) const;
    void selectAllTrendMeasures(bool selected);
    void trendStartEnter();

    // ---- Inrush, transient and surge (nxcontextconfigurationtransient.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdInrush();
    QVector<short> checkWarningsInrush();
    void manageKeyPressedInrush(NxKeyboard::NxKey key);
    void manageKeyReleasedInrush(NxKeyboard::NxKey key);
    void manageObjectPressedInrush(uint8_t row, uint8_t column);
    void inrushKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    NxView::NxDisp::NxDisplayId displayIdTransient();
    QVector<short> checkWarningsTransient();
    void manageKeyPressedTransient(NxKeyboard::NxKey key);
    void manageKeyReleasedTransient(NxKeyboard::NxKey key);
    void manageObjectPressedTransient(uint8_t row, uint8_t column);
    void transientKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    enum class TransientPage { Current, Voltage, Surge };
    static bool keyInList(NxKeyboard::NxKey key, std::initializer_list<NxKeyboard::NxKey> keys);
    void inrushEnter(bool trigger);
    void passToNameKeyboard(NxKeyboard::NxKey key, bool nameRow);
    void leaveTransientEditOrPage();
    void toggleTransientEdition();
    void manageKeyPressedTransientQuickstart(NxKeyboard::NxKey key);
    void manageKeyReleasedTransientQuickstart(NxKeyboard::NxKey key);
    void manageKeyPressedTransientClassic(NxKeyboard::NxKey key, bool current);
    void manageKeyReleasedTransientClassic(NxKeyboard::NxKey key, bool current);
    void manageKeyPressedTransientSurge(NxKeyboard::NxKey key);
    void manageKeyReleasedTransientSurge(NxKeyboard::NxKey key);
    // The last row of the page under the relevant channel set (0 for an unknown set).
    uint8_t transientLastRow(TransientPage page) const;
    // The channel a threshold row edits under a set, -1 for a row without threshold.
    static int transientChannelOfRow(TransientPage page, int set, uint8_t row);
    void stepTransientSetting(TransientPage page, bool right);
    void transientThresholdEnter(TransientPage page);

    // ---- Monitoring (nxcontextconfigurationmonitor.cpp) ----
    NxView::NxDisp::NxDisplayId displayIdMonitor();
    QVector<short> checkWarningsMonitor();
    void manageKeyPressedMonitor(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitor(NxKeyboard::NxKey key);
    void manageObjectPressedMonitor(uint8_t row, uint8_t column);
    void monitorKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action);
    void manageKeyPressedMonitorSelection(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitorSelection(NxKeyboard::NxKey key);
    void manageObjectPressedMonitorSelection(uint8_t row, uint8_t column);
    void manageKeyPressedMonitorQuickstart(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitorQuickstart(NxKeyboard::NxKey key);
    void manageObjectPressedMonitorQuickstart(uint8_t row, uint8_t column);
    void manageKeyPressedMonitorOverview(NxKeyboard::NxKey key);
    void manageKeyReleasedMonitorOverview(NxKeyboard::NxKey key);
    void manageObjectPressedMonitorOverview(uint8_t row, uint8_t column);
    void toggleMonitorDeleteRequest();
    bool confirmMonitorDeletion();
    void leaveMonitorEdition(bool back);
    void emitMonitorNavigation(NxKeyboard::NxKey key, bool pressed);
    void openOverviewCell();
    void overviewEnterReleased();
    // Writes the profile being edited to its file when it changed and may be changed.
    void writeEditedMonitorProfile();

    NxContextTimer* m_autoRepeatTimer = nullptr;
    uint8_t m_autoRepeatCount = 0;
    void (NxContextConfiguration::*m_autoRepeatStep)() = nullptr;
    NxContextTimer* m_dateTimeTimer = nullptr;
    uint8_t m_subPage = 1;
    uint8_t m_trendConfigurationId = 1;
    uint8_t m_selectedColumn = 1;
    uint8_t m_selectedRow = 1;
    uint8_t m_memoryPageByte = 0;
    uint8_t m_popupSelectedPage = 1;
    uint8_t m_popupMinPage = 0;
    uint8_t m_popupMaxPage = 0;
    uint8_t m_popupSelectedRow = 1;
    uint8_t m_popupFirstRow = 0;
    uint8_t m_popupRowCount = 0;
    QString m_currentLanguage = QStringLiteral("en-GB");
    NxCamp::NxCampaignReader* m_campaignReader = nullptr;
    NxCamp::NxCampaignParser* m_campaignParser = nullptr;
    NxCamp::NxCampaignRemover* m_campaignRemover = nullptr;
    bool m_transferFlipFlop = false;
    std::atomic_bool m_copyRunning{false};
    QFuture<void> m_copyTask;
    NxFolderCopy m_folderCopy;
    uint8_t m_openedFolderRow = 0;
    uint8_t m_openedFolderType = 0;
    QString m_openedFolderPath;
    bool m_memoryRefresh = false;
    bool m_stopInterfaceRequest = false;
    bool m_memoryPageFlag = false;
    QString m_transferredFolder;
    QMutex m_copyMutex;
    int16_t m_currentPage = 0;
    int16_t m_lastPage = 0;
    uint32_t m_memoryPageWord = 0;
    NxConf::NxUpdateSource m_updatePackage = NxConf::UPDATE_NONE;
    QString m_memoryPageText;
    bool m_dateTimeSetPending = false;
    std::atomic<NxHrxConnectionState> m_hrxConnectionState{HRX_DISCONNECTED};
    bool m_configurationLocked = false;
    // The night mode the colour settings were last switched to, set from the switching thread.
    std::atomic_bool m_nightModeWanted{false};
    QList<QMetaObject::Connection> m_activeConnections;
    log4cplus::Logger m_logger;
};

// Up and down on the monitoring overview: the row reached from each row (0 to 5) per column.
extern const uint8_t tuc_g_overviewCol1Previous[6];
extern const uint8_t tuc_g_overviewCol1Next[6];
extern const uint8_t tuc_g_overviewCol2Previous[6];
extern const uint8_t tuc_g_overviewCol2Next[6];

// The scale text of the voltage-ratio editor: "k" kV, "M" MV, anything else V.
NxConf::NxRatiosScale convertScaleString(QString const& text);

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxConfigSubMode)
Q_DECLARE_METATYPE(NxCtx::NxHrxConnectionState)
