#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextnavigable.h"
#include "Context/nxcontextrecording.h"

#include <log4cplus/logger.h>

#include <QDateTime>
#include <QMetaType>
#include <QVector>

#include <cstdint>
#include <functional>
#include <string>

namespace NxCamp {
class NxCampaignMonitor;
}

namespace NxCtx {

class NxContextRecording;

// The three monitoring screens.
enum NxMonitorSubMode : int32_t {
    MONITOR_SUBMODE_NONE = 0,
    MONITOR_SUBMODE_SCHEDULE = 1,
    MONITOR_SUBMODE_RECORD_LIST = 2,
    MONITOR_SUBMODE_RECORD_DATA = 3,
};

// Controller of the monitoring screens: the schedule of a session (profile, start, stop,
// name, memory estimate) with its starts and stop, the list of the recorded sessions on the
// card, and one opened session, whose alarm, transient and trend records are shown by those
// kinds' own controllers pointed at the session's folders, and whose results the monitoring
// model computes one second after it was opened. Every start and stop, from a soft key, a
// remote command or the restart after a power-off, goes through execControlPanelRequest.
// GUI thread only.
class NxContextMonitor : public NxContextRecording, public NxContextNavigable<NxMonitorSubMode> {
    Q_OBJECT
public:
    static constexpr NxMonitorSubMode defaultSubMode = MONITOR_SUBMODE_RECORD_LIST;
    static constexpr int RECORDS_PER_PAGE = 6;
    // Schedule rows.
    static constexpr uint8_t ROW_PROFILE = 1;
    static constexpr uint8_t ROW_START = 2;
    static constexpr uint8_t ROW_STOP = 3;
    static constexpr uint8_t ROW_NAME = 4;
    // Sub-commands of the start and stop entry.
    static constexpr int CONTROL_STOP = 0;
    static constexpr int CONTROL_START = 1;
    static constexpr int CONTROL_QUICK_START = 2;
    static constexpr int LOAD_DELAY_MS = 1000;

    // Runs the callback once after the delay; the default is a single-shot timer on the context.
    using NxDelayedCall = std::function<void(int delayMs, std::function<void()> call)>;

    explicit NxContextMonitor(NxContextMgr* manager);
    ~NxContextMonitor() override;

    void init();
    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_MONITOR; }
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;
    bool isSchedNameSelected() const override { return selectedObjRow() == ROW_NAME; }
    bool isSchedStartTimeSelected() const override { return selectedObjRow() == ROW_START; }
    bool isSchedStopTimeSelected() const override { return selectedObjRow() == ROW_STOP; }
    // Index -1 is the campaign of the selected record row, null without one.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    void manageParserError() override;

    // 0, 6 (unknown sub-command) or 22 (refused).
    int execControlPanelRequest(int command, int value, void* pointer) override;
    // The session's end moved as the schedule page moves it: the settings of the session and
    // of its alarm, transient and trend (which the recordings follow) and the board's trend and
    // transient stop registers. False, nothing changed, when the card cannot hold the session
    // or it runs by its schedule and may not take that end.
    // The page marks the sections changed (mark); a remote schedule leaves them unmarked.
    bool storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark = true);
    int moveHeldSchedule(QJsonObject const& document) override;

    // Busy: the monitoring or one of the four kinds is not idle.
    bool recordingStatus() const;
    bool quickstartAllowed() const;
    bool stopRecordAllowed(QVector<short>* warnings) const;
    NxStartKey startKey() override;
    QDateTime startKeyLapses() override;
    bool memoryStatus() const { return m_editionMode ? m_editMemoryOk : m_memoryOk; }
    bool startRecordAllowed(QVector<short>* warnings, bool quickStart);
    void computeStartRecordParameters();
    void computeQuickStartRecordParameters();
    // A session held in that status is estimated on the trend set-up it took.
    bool checkMemorySize(QDateTime& start, QDateTime& stop, NxRecordingStatus status);
    // Over the programmed dates when the pointers are null.
    bool updateMemoryStatus(QDateTime* start, QDateTime* stop);
    bool checkMemorySizeQS() const;
    bool updateMemoryStatusForQuickstart();
    // The trend set-up a session records with, which its estimate reads: the profile's (set-up
    // 1, which the profile's loading replaces) for a programmed session, the one the trend's
    // quick start names for a quick one.
    static NxConf::NxTrendNumberType::Enum sessionTrendSetup(NxConf::NxConfigurationWithoutMonitorMgnt& configuration,
                                                             bool quick);

    // Only in the record list.
    int startCampaignScan(bool flush);
    bool clearDeleteStatus();
    void addWarningFromStatusStop(NxConf::NxStopType type);

    // The clock the programmed times are checked against (UTC).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime nowUtc() const { return m_clock(); }
    void setDelayedCall(NxDelayedCall call) { m_delayedCall = std::move(call); }
    // The sub-mode of the current navigation step, false when it is not one of this context.
    bool currentSubMode(NxMonitorSubMode* out) const;

signals:
    void newMemoryStatus(bool ok);
    void newStopProgrammed();
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newRecordingStatus(bool recording);
    // False when a campaign was opened, true once the model holds its results.
    void signalMonitoringResultUpdated(bool loaded);

public slots:
    void updateWarnings();
    void updateAlarmWarnings() { subRecordFailed(0); }
    void updateTransientWarnings() { subRecordFailed(1); }
    void updateTrendWarnings() { subRecordFailed(2); }
    void updateRecordList(bool finished);
    void updateRecordData();
    void updateAlarmRecordList(bool finished) { subRecordProgress(0, finished); }
    void updateTransientRecordList(bool finished) { subRecordProgress(1, finished); }
    void updateTrendRecordList(bool finished) { subRecordProgress(2, finished); }
    void manageObjectPressed(uint8_t row, uint8_t column);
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
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu3KeyPressed();
    void manageMenu3KeyReleased();
    void manageMenu4KeyPressed();
    void manageMenu4KeyReleased();
    void manageMenu5KeyPressed();
    void manageMenu5KeyReleased();
    void manageMenu6KeyPressed();
    void manageMenu6KeyReleased();
    void manageMenu7KeyPressed();
    void manageMenu7KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();
    void updateRecordAllowed(bool allowed);
    void updateSdcardMounted(bool mounted);
    void updateRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateAlarmRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateTransientRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateTrendRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateInrushRecordingStatus(NxCtx::NxRecordingStatus status);

protected:
    // The restart of a power-off.
    const char* restartName() const override;
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;
    QDateTime restartClock() const override;
    std::string startRefusal(int result) const override;
    void postRestart(std::function<void()> call) override;

private:
    struct PendingLoad {
        unsigned serial = 0;
        QString directory;
    };

    bool idle() const { return m_recordingStatus == RECORDING_IDLE; }
    // Whether the card holds a session between those dates: its trend at one second on the
    // set-up it records with, and everything the session writes from its acceptance.
    bool sessionFits(QDateTime const& start, QDateTime const& stop, bool quick, bool held) const;
    void highlight(uint8_t button, bool on) { emit newMenuButtonHighlighting(button, on); }
    void clearAndAnnounceWarnings();
    void removeWarnings(std::initializer_list<short> codes);
    void kindBecameIdle(NxRecordingStatus status, short programmed, short quick);
    NxRecordingStatus kindStatus(int kind) const;
    // A profile is live in place of the user's: every refusal gives the user's back.
    int refuseAfterLoad();
    // A refused start logged with its reasons (those of the raised warnings, else `otherwise`);
    // `loaded`: the session's profile is live and gives the user's back.
    int refusedStart(bool quick, bool loaded, const char* otherwise);
    // Whether the loaded profile judges against the nominal voltages the instrument detects
    // with; when not, the refusal is added and logged naming both.
    bool nominalsAgree(QString const& profile, bool quick);
    int startRequest(bool quick);

    // Schedule (nxcontextmonitorschedule.cpp).
    // Up and down share one press and one release handler.
    void upDownPressed(bool up);
    void upDownReleased(bool up);
    void keyboardOrSubRecordKeyPressed(uint8_t button);
    void scheduleUpDown(bool up);
    void scheduleLeftRight(bool right);
    void scheduleEnterReleased();
    void scheduleLiveEstimate();
    void toggleEditionMode();
    void leaveEditionMode();
    QDateTime programmedUtc(bool stop) const;
    QDateTime toLocal(QDateTime const& utc) const;
    QDateTime toUtc(QDateTime local) const;
    void openRecordList(bool flush);

    // Record list and record data (nxcontextmonitorrecords.cpp).
    void updateRecordListPageRange();
    void updateRecordListDisplayed();
    void updateRecordListSelection();
    void recordListUpDown(bool up);
    void recordListTurnPage(bool next);
    void recordListEnterReleased();
    void openSchedule();
    void openSubRecord(int kind);
    void subRecordProgress(int kind, bool finished);
    void subRecordFailed(int kind);
    void disconnectSubRecord(int kind);
    NxContextRecording* subRecordContext(int kind) const;
    void loadCampaign(unsigned serial);
    void cancelDeleteForBack();

    bool m_recAllowed = false;
    bool m_memoryOk = false;
    bool m_editMemoryOk = false;
    bool m_quickStartMemoryOk = false;
    bool m_memoryRecheck = false;
    bool m_connected = false;
    PendingLoad m_pendingLoad;
    std::function<QDateTime()> m_clock;
    NxDelayedCall m_delayedCall;
    log4cplus::Logger m_logger;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxMonitorSubMode)
