// The alarm context's keys, and its schedule: rows, editor, entering and leaving it.
#include "Context/Recording/nxcontextalarm.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Recording/nxheldschedule.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

namespace NxCtx {

namespace {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

const NxKeyboard::NxKey tc_c_alarmScheduleNoKey = NxKeyboard::NxKey(32);

} // namespace

void NxContextAlarm::leaveEditionMode()
{
    if (!m_editionMode)
        return;
    m_editionMode = false;
    emit editionModeSelected(false, false);
}

void NxContextAlarm::leaveSchedule(bool flush)
{
    setCurrentContextSubMode(m_contextMgr, ALARM_SUBMODE_RECORD_LIST);
    checkWarnings(tc_c_alarmScheduleNoKey, true);
    m_selectedRecord = 0;
    m_recordListPage->reset();
    m_contextMgr->sendNewDisplay();
    startCampaignScan(flush, false);
}

void NxContextAlarm::enterSchedule()
{
    if (!m_scheduleDisplay) {
        // A monitoring session owns the alarm recording.
        addWarning(117);
        emit newWarnings();
        highlight(5, false);
        highlight(4, true);
        return;
    }
    setCurrentContextSubMode(m_contextMgr, ALARM_SUBMODE_SCHEDULE);
    checkWarnings(tc_c_alarmScheduleNoKey, true);
    stopCampaignScan();
    m_contextMgr->sendNewDisplay();
    updateRecordingStatus(m_recordingStatus);
}

bool NxContextAlarm::commitProgrammedStart(QDateTime local)
{
    auto configuration = Configuration::get();
    NxConf::NxConfDateTime* dt = configuration->dateTime(false);
    QDateTime start = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime()).typedLocalToUtc(local);
    if (!start.isValid())
        return false;
    const QDateTime now = m_clock();
    m_dateTimeCheck = checkDateTime(&start, nullptr, PROGRAMME_PERIOD_MS, 0, true, now);
    NxConf::NxConfProgAlarm* programme = configuration->progAlarm(true);
    programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
    m_dateTimeCheck = checkDateTime(programme, now);
    return true;
}

bool NxContextAlarm::commitProgrammedStop(QDateTime local)
{
    QDateTime stop;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfDateTime* dt = configuration->dateTime(false);
        stop = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime()).typedLocalToUtc(local);
    }
    if (!stop.isValid())
        return false;
    const bool stored = storeProgrammedEnd(Nx::NxAdvancedTimeSpec(stop, 0));
    if (stored)
        emit newStopProgrammed();
    return stored;
}

bool NxContextAlarm::storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark)
{
    return storeEndAhead(
        heldStatus(&NxContextStateMachines::alarmState, m_recordingStatus),
        [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progAlarm(m); }, end, m_clock(), mark);
}

int NxContextAlarm::moveHeldSchedule(QJsonObject const& document)
{
    return heldScheduleRequest(*this, &Root::progAlarm, &NxContextStateMachines::alarmState, "alarm", document,
                               m_clock());
}

void NxContextAlarm::commitMaxCount(int count)
{
    if (count < 1 || count > NxConf::NxConfProgAlarm::MAX_ALARMS)
        return;
    Configuration::get()->progAlarm(true)->setNumMaxAlarm(static_cast<unsigned short>(count));
}

QDateTime NxContextAlarm::programmedLocal(bool stop) const
{
    auto configuration = Configuration::get();
    NxConf::NxConfDateTime* dt = configuration->dateTime(false);
    NxTools::NxDateTimeZone zone(dt->timeZone(), dt->daylightSavingTime());
    NxConf::NxConfProgAlarm* programme = configuration->progAlarm(false);
    QDateTime utc;
    (stop ? programme->getStopProgrammed() : programme->getStart()).getQDateTime(utc, Nx::UTC_ZONE_LABEL, false);
    return zone.utcToLocal(utc);
}

void NxContextAlarm::loadRowIntoEditor()
{
    switch (selectedObjRow()) {
    case ROW_START:
    case ROW_STOP: {
        NxConf::NxDateFormat dateFormat{NxConf::DATE_FORMAT_DMY};
        NxConf::NxTimeFormat timeFormat{NxConf::TIME_FORMAT_24H};
        {
            auto configuration = Configuration::get();
            dateFormat = configuration->dateTime(false)->dateFormat();
            timeFormat = configuration->dateTime(false)->timeFormat();
        }
        m_popUpValue->setDateTime(programmedLocal(selectedObjRow() == ROW_STOP), dateFormat, timeFormat);
        break;
    }
    case ROW_MAX_COUNT:
        m_popUpValue->setNumber(Configuration::get()->progAlarm(false)->numMaxAlarm(), 1,
                                NxConf::NxConfProgAlarm::MAX_ALARMS, QString());
        break;
    default:
        break;
    }
}

void NxContextAlarm::commitEditorIntoRow()
{
    switch (selectedObjRow()) {
    case ROW_START:
        commitProgrammedStart(m_popUpValue->getDateTime());
        break;
    case ROW_STOP:
        commitProgrammedStop(m_popUpValue->getDateTime());
        break;
    case ROW_MAX_COUNT:
        commitMaxCount(static_cast<int>(m_popUpValue->getNumber()));
        break;
    default:
        break;
    }
}

// ---- Schedule keys -----------------------------------------------------------------------

void NxContextAlarm::scheduleEnterReleased()
{
    if (!m_editionMode) {
        loadRowIntoEditor();
        m_editionMode = true;
        emit newPopupValue();
        emit editionModeSelected(true, false);
    } else {
        commitEditorIntoRow();
        m_editionMode = false;
        emit editionModeSelected(false, false);
        emit newObjectSelected(0, 0);
    }
    emit newMenuButtons();
}

void NxContextAlarm::scheduleUpDown(bool up)
{
    if (!m_editionMode) {
        if (!idle())
            return;
        uint8_t row = selectedObjRow();
        if (up)
            row = row <= ROW_START ? ROW_NAME : uint8_t(row - 1);
        else
            row = row >= ROW_NAME ? ROW_START : uint8_t(row + 1);
        selectRow(row);
        emit newObjectSelected(0, 0);
        return;
    }
    if (selectedObjRow() == ROW_NAME)
        return;
    stepPopUpValue(up);
    emitUpDownSelected(up, false);
}

void NxContextAlarm::scheduleLeftRight(bool right)
{
    if (!m_editionMode || selectedObjRow() == ROW_NAME)
        return;
    movePopUpCursor(right);
    emitLeftRightSelected(right, false);
}

// ---- Key dispatch by sub-mode ------------------------------------------------------------

void NxContextAlarm::manageEnterKeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE)
        return;
    emit enterKeySelected(true, false);
    clearAndAnnounceWarnings();
}

void NxContextAlarm::manageEnterKeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        scheduleEnterReleased();
    } else if (mode == ALARM_SUBMODE_RECORD_LIST) {
        recordListEnter();
    } else if (mode == ALARM_SUBMODE_RECORD_DATA) {
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
    }
}

void NxContextAlarm::manageBackKeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE && m_editionMode) {
        emit backKeySelected(true, false);
        return;
    }
    clearAndAnnounceWarnings();
}

void NxContextAlarm::manageBackKeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    // A pending delete is cancelled, and the manager (which sees it pending) does not go back.
    if (m_deleteSelected) {
        cancelDelete();
        return;
    }
    if (m_editionMode && mode == ALARM_SUBMODE_SCHEDULE) {
        m_editionMode = false;
        emit backKeySelected(false, false);
        emit editionModeSelected(false, false);
        emit newMenuButtons();
    }
}

void NxContextAlarm::manageUpKeyPressed() { upDownPressed(true); }
void NxContextAlarm::manageUpKeyReleased() { upDownReleased(true); }
void NxContextAlarm::manageDownKeyPressed() { upDownPressed(false); }
void NxContextAlarm::manageDownKeyReleased() { upDownReleased(false); }

void NxContextAlarm::upDownPressed(bool up)
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_RECORD_DATA) {
        cancelDelete();
        emitFilterUpDownSelected(up, true);
        return;
    }
    emitUpDownSelected(up, true);
    if (mode == ALARM_SUBMODE_SCHEDULE && idle())
        clearAndAnnounceWarnings();
    cancelDelete();
}

void NxContextAlarm::upDownReleased(bool up)
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE)
        scheduleUpDown(up);
    else if (mode == ALARM_SUBMODE_RECORD_LIST)
        recordListUpDown(up);
    else if (mode == ALARM_SUBMODE_RECORD_DATA)
        recordDataUpDown(up);
}

void NxContextAlarm::manageLeftKeyPressed() { leftRightPressed(false); }
void NxContextAlarm::manageLeftKeyReleased() { leftRightReleased(false); }
void NxContextAlarm::manageRightKeyPressed() { leftRightPressed(true); }
void NxContextAlarm::manageRightKeyReleased() { leftRightReleased(true); }

void NxContextAlarm::leftRightPressed(bool right)
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE)
        emitLeftRightSelected(right, true);
}

void NxContextAlarm::leftRightReleased(bool right)
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE)
        scheduleLeftRight(right);
}

void NxContextAlarm::manageMenu1KeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (m_editionMode)
            return;
        clearAndAnnounceWarnings();
        highlight(0, true);
        highlight(5, false);
    } else {
        (mode == ALARM_SUBMODE_RECORD_LIST ? recordListPaging(false, true) : recordDataPaging(false, true));
    }
}

void NxContextAlarm::manageMenu1KeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (m_editionMode)
            return;
        highlight(0, false);
        emit setupShortcutRequest(CONFIG_SUBMODE_ALARM);
    } else {
        (mode == ALARM_SUBMODE_RECORD_LIST ? recordListPaging(false, false) : recordDataPaging(false, false));
    }
}

void NxContextAlarm::manageMenu2KeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (m_editionMode) {
            if (selectedObjRow() == ROW_NAME)
                highlight(1, true);
            return;
        }
        clearAndAnnounceWarnings();
        highlight(1, true);
    } else {
        (mode == ALARM_SUBMODE_RECORD_LIST ? recordListPaging(true, true) : recordDataPaging(true, true));
    }
}

void NxContextAlarm::manageMenu2KeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (m_editionMode) {
            if (selectedObjRow() == ROW_NAME) {
                emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_2);
                emit newMenuButtons();
            }
            return;
        }
        highlight(1, false);
        execControlPanelRequest(CP_ALARM, CONTROL_QUICK_START, nullptr);
    } else {
        (mode == ALARM_SUBMODE_RECORD_LIST ? recordListPaging(true, false) : recordDataPaging(true, false));
    }
}

void NxContextAlarm::manageMenu3KeyPressed()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE && m_editionMode && selectedObjRow() == ROW_NAME)
        highlight(2, true);
}

void NxContextAlarm::manageMenu3KeyReleased()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE && m_editionMode && selectedObjRow() == ROW_NAME) {
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_3);
        emit newMenuButtons();
    }
}

void NxContextAlarm::manageMenu4KeyPressed()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE && m_editionMode && selectedObjRow() == ROW_NAME)
        highlight(3, true);
}

void NxContextAlarm::manageMenu4KeyReleased()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE && m_editionMode && selectedObjRow() == ROW_NAME) {
        highlight(3, false);
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_4);
    }
}

void NxContextAlarm::manageMenu5KeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE)
        return;
    if (m_editionMode) {
        if (selectedObjRow() == ROW_NAME)
            highlight(4, true);
        return;
    }
    clearAndAnnounceWarnings();
    highlight(5, false);
    highlight(4, true);
}

void NxContextAlarm::manageMenu5KeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE)
        return;
    if (m_editionMode) {
        if (selectedObjRow() == ROW_NAME) {
            highlight(4, false);
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_5);
        }
        return;
    }
    leaveSchedule(false);
}

void NxContextAlarm::manageMenu6KeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode == ALARM_SUBMODE_SCHEDULE)
        return;
    if (mode == ALARM_SUBMODE_RECORD_LIST) {
        cancelDelete();
        clearAndAnnounceWarnings();
    }
    if (mode == ALARM_SUBMODE_RECORD_LIST || m_scheduleDisplay) {
        highlight(4, false);
        highlight(5, true);
    }
}

void NxContextAlarm::manageMenu6KeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode == ALARM_SUBMODE_SCHEDULE)
        return;
    enterSchedule();
}

void NxContextAlarm::manageMenu7KeyPressed()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_LIST)
        recordListMenu7(true);
}

void NxContextAlarm::manageMenu7KeyReleased()
{
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_LIST)
        recordListMenu7(false);
}

void NxContextAlarm::manageMenu8KeyPressed()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE || m_editionMode)
        return;
    clearAndAnnounceWarnings();
    highlight(7, true);
}

void NxContextAlarm::manageMenu8KeyReleased()
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE)
        return;
    highlight(7, false);
    if (m_editionMode)
        return;
    execControlPanelRequest(CP_ALARM, startKeyRequest(idle() || monitorStatus() != RECORDING_IDLE), nullptr);
}

void NxContextAlarm::manageObjectPressed(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (idle() && row != selectedObjRow() && row >= ROW_START && row <= ROW_NAME) {
            selectRow(row);
            emit newObjectSelected(0, 0);
        }
        clearAndAnnounceWarnings();
    } else if (mode == ALARM_SUBMODE_RECORD_LIST && row != m_selectedRecord && row >= 1 && row <= m_recordList.size()) {
        m_selectedRecord = row;
        emit newRecordSelected();
        cancelDelete();
        emit newMenuButtons();
    }
}

} // namespace NxCtx
