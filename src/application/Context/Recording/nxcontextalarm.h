#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextnavigable.h"
#include "Context/nxcontextrecording.h"

#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxdistributionsystem.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QVector>

#include <cstdint>
#include <functional>

namespace NxCamp {
struct NxAlarmStruct;
}

namespace NxCtx {

// The three alarm screens.
enum NxAlarmSubMode : int32_t { ALARM_SUBMODE_RECORD_LIST = 1, ALARM_SUBMODE_RECORD_DATA = 2, ALARM_SUBMODE_SCHEDULE = 3 };

// Controller of the alarm recording screens: the schedule with its start and stop, the
// list of recorded alarm campaigns and the alarms of one campaign. Every start and stop of
// the alarm recording, from a soft key, a remote command or the restart after a power-off,
// goes through execControlPanelRequest. GUI thread only.
class NxContextAlarm : public NxContextRecording, public NxContextNavigable<NxAlarmSubMode> {
    Q_OBJECT
public:
    static constexpr NxAlarmSubMode defaultSubMode = ALARM_SUBMODE_RECORD_LIST;
    static constexpr int RECORDS_PER_PAGE = 6;
    static constexpr int ALARMS_PER_PAGE = 9;
    // Schedule rows.
    static constexpr uint8_t ROW_START = 1;
    static constexpr uint8_t ROW_STOP = 2;
    static constexpr uint8_t ROW_MAX_COUNT = 3;
    static constexpr uint8_t ROW_NAME = 4;
    // Sub-commands of the start and stop entry.
    static constexpr int CONTROL_STOP = 0;
    static constexpr int CONTROL_START = 1;
    static constexpr int CONTROL_QUICK_START = 2;

    explicit NxContextAlarm(NxContextMgr* manager);
    ~NxContextAlarm() override;

    // The event-log records are decoded by the alarm recording's serializer.
    static void installRecordDecoder();

    void init();
    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override;
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;
    bool isSchedNameSelected() const override { return selectedObjRow() == ROW_NAME; }
    bool isSchedStartTimeSelected() const override { return selectedObjRow() == ROW_START; }
    bool isSchedStopTimeSelected() const override { return selectedObjRow() == ROW_STOP; }
    bool isSchedMaxCountSelected() const override { return selectedObjRow() == ROW_MAX_COUNT; }
    // Index -1 is the campaign of the selected record row.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    void manageParserError() override;

    // 0, 6 (unknown sub-command), 22 (refused, with warnings) or 24 (programmed times moved).
    int execControlPanelRequest(int command, int value, void* pointer) override;
    bool startRecordAllowed(QVector<short>* list, bool quick, bool skipMonitoring);
    bool startRecordAllowed();
    bool quickstartRecordAllowed();
    bool stopRecordAllowed(QVector<short>* list);
    NxStartKey startKey() override;
    QDateTime startKeyLapses() override;
    void computeQuickStartRecordParameters();
    int enabledAlarmCount() const;

    // Record data: 0 and null for a campaign index outside the list.
    QList<int> alarmList() const { return m_alarmList; }
    int getCampaignDataCount(int campaign);
    NxCamp::NxAlarmStruct* getCampaignData(int campaign, int i);
    void startCampaignScan(bool flush, bool force);

    // Schedule edits, local times in the configured zone. The start is moved to an acceptable
    // time; a stop that does not fit is refused (false).
    bool commitProgrammedStart(QDateTime local);
    bool commitProgrammedStop(QDateTime local);
    void commitMaxCount(int count);
    // The programme's end moved as the schedule page moves it: the settings, which the recording
    // follows, marked changed when mark is set (a remote schedule leaves them unmarked). False,
    // nothing changed, when it lies less than three minutes ahead or the campaign runs by its
    // schedule and may not take that end.
    bool storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark = true);
    int moveHeldSchedule(QJsonObject const& document) override;
    QDateTime programmedLocal(bool stop) const;

    // The clock the programmed times are checked against (UTC).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime nowUtc() const { return m_clock(); }
    // The sub-mode of the current navigation step, false when it is not one of this context.
    bool currentSubMode(NxAlarmSubMode* out) const;

signals:
    void newRecordingStatus(bool recording);
    void newStopProgrammed();
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

public slots:
    void updateFilterMap(NxConf::NxDistributionSystem system);
    void updateAlarmMap(uint8_t slot, NxConf::NxAlarmParameters parameters);
    void updateSdcardMounted(bool mounted);
    void updateRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateInrushRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateRecordAllow(bool allowed);
    void updateRecordList(bool flag);
    void updateRecordList() { updateRecordList(true); }
    void updateRecordData(bool flag);
    void updateRecordData() { updateRecordData(true); }
    void updateWarnings();

    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageLeftKeyPressed();
    void manageLeftKeyReleased();
    void manageRightKeyPressed();
    void manageRightKeyReleased();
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
    void manageObjectPressed(uint8_t row, uint8_t column);

protected:
    // The restart of a power-off.
    const char* restartName() const override;
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;
    QDateTime restartClock() const override;
    std::string startRefusal(int result) const override;

private:
    bool idle() const { return m_recordingStatus == RECORDING_IDLE; }
    NxRecordingStatus monitorStatus() const;
    NxRecordingStatus inrushStatus() const;
    void highlight(uint8_t button, bool on) { emit newMenuButtonHighlighting(button, on); }
    void selectRow(uint8_t row);
    void clearAndAnnounceWarnings();
    void removeWarnings(std::initializer_list<short> codes);

    // Schedule (nxcontextalarmschedule.cpp).
    void scheduleEnterReleased();
    // Up and down, left and right share one handler per key event.
    void upDownPressed(bool up);
    void upDownReleased(bool up);
    void leftRightPressed(bool right);
    void leftRightReleased(bool right);
    void scheduleUpDown(bool up);
    void scheduleLeftRight(bool right);
    void loadRowIntoEditor();
    void commitEditorIntoRow();
    void leaveSchedule(bool flush);
    void enterSchedule();
    void leaveEditionMode();

    // Record list and record data (nxcontextalarmrecords.cpp).
    void recordListUpDown(bool up);
    void recordDataUpDown(bool up);
    void recordListPaging(bool next, bool pressed);
    void recordDataPaging(bool next, bool pressed);
    void recordListMenu7(bool pressed);
    void recordListEnter();
    void openCampaign(int campaign);
    void cancelDelete();
    int selectedCampaignIndex() const;
    bool filterPasses(NxCamp::NxAlarmStruct const* alarm) const;

    QMap<uint8_t, bool> m_alarmMap;
    QList<int> m_sortedAlarms;
    QList<int> m_alarmList;
    bool m_recordAllowed = true;
    bool m_connected = false;
    std::function<QDateTime()> m_clock;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxAlarmSubMode)
