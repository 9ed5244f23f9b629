// The monitoring context's keys, and its schedule: rows, editor and the live memory estimate.
#include "Context/Recording/nxcontextmonitor.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxheldschedule.h"
#include "Context/nxcontexthistoryitem.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

namespace NxCtx {

namespace nx_contextmonitorschedule {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

const NxKeyboard::NxKey tc_c_monitorScheduleNoKey = NxKeyboard::NxKey(32);

} // namespace nx_contextmonitorschedule

using namespace nx_contextmonitorschedule;

// ---- Times -------------------------------------------------------------------------------

QDateTime NxContextMonitor::programmedUtc(bool stop) const
{
    auto configuration = Configuration::get();
    NxConf::NxConfProgMonitor* programme = configuration->progMonitor(false);
    QDateTime utc;
    (stop ? programme->getStopProgrammed() : programme->getStart()).getQDateTime(utc, Nx::UTC_ZONE_LABEL, false);
    return utc;
}

QDateTime NxContextMonitor::toLocal(QDateTime const& utc) const
{
    auto configuration = Configuration::get();
    NxConf::NxConfDateTime* dt = configuration->dateTime(false);
    return NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime()).utcToLocal(utc);
}

// A local time the zone skips is taken an hour earlier; null when that is no better.
QDateTime NxContextMonitor::toUtc(QDateTime local) const
{
    auto configuration = Configuration::get();
    NxConf::NxConfDateTime* dt = configuration->dateTime(false);
    return NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime()).typedLocalToUtc(local);
}

// ---- Edition mode ------------------------------------------------------------------------

void NxContextMonitor::toggleEditionMode()
{
    m_editionMode = !m_editionMode;
    emit editionModeSelected(m_editionMode, true);
    emit newMenuButtons();
}

void NxContextMonitor::leaveEditionMode()
{
    if (!m_editionMode)
        return;
    m_editionMode = false;
    emit editionModeSelected(false, false);
}

void NxContextMonitor::openRecordList(bool flush)
{
    setCurrentContextSubMode(m_contextMgr, MONITOR_SUBMODE_RECORD_LIST);
    checkWarnings(tc_c_monitorScheduleNoKey, true);
    m_selectedRecord = 0;
    m_recordListPage->reset();
    if (!flush)
        m_selectedObjRow = 0;
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
    startCampaignScan(flush);
}

// ---- Schedule ----------------------------------------------------------------------------

void NxContextMonitor::scheduleUpDown(bool up)
{
    if (m_editionMode) {
        if (selectedObjRow() >= ROW_PROFILE && selectedObjRow() <= ROW_STOP) {
            if (up)
                m_popUpValue->increase();
            else
                m_popUpValue->decrease();
            emit newPopupValue();
            if (up)
                emit upKeySelected(false, false);
            else
                emit downKeySelected(false, false);
            if (selectedObjRow() == ROW_START || selectedObjRow() == ROW_STOP)
                scheduleLiveEstimate();
        }
        return;
    }
    if (!idle())
        return;
    if (up)
        m_selectedObjRow = m_selectedObjRow <= ROW_PROFILE ? ROW_NAME : uint8_t(m_selectedObjRow - 1);
    else
        m_selectedObjRow = m_selectedObjRow >= ROW_NAME ? ROW_PROFILE : uint8_t(m_selectedObjRow + 1);
    emit newObjectSelected(0, 0);
}

void NxContextMonitor::scheduleLeftRight(bool right)
{
    if (selectedObjRow() == ROW_PROFILE) {
        auto configuration = Configuration::get();
        NxConf::NxConfProgMonitor* programme = configuration->progMonitor(true);
        const QString name = right ? configuration->getNextConfigInPool(programme->configFilename())
                                   : configuration->getPreviousConfigInPool(programme->configFilename());
        if (!name.isEmpty())
            programme->setConfigFilename(name);
    } else if (m_editionMode && (selectedObjRow() == ROW_START || selectedObjRow() == ROW_STOP)) {
        if (right)
            m_popUpValue->selectNext();
        else
            m_popUpValue->selectPrevious();
        emit newObjectSelected(0, 0);
    }
    if (right)
        emit rightKeySelected(false, false);
    else
        emit leftKeySelected(false, false);
}

void NxContextMonitor::scheduleLiveEstimate()
{
    QDateTime start = programmedUtc(false);
    QDateTime stop = programmedUtc(true);
    const QDateTime edited = toUtc(m_popUpValue->getDateTime());
    if (selectedObjRow() == ROW_START)
        start = edited;
    else
        stop = edited;
    checkMemorySize(start, stop, m_recordingStatus);
    if (m_editMemoryOk)
        removeWarning(1210);
    else
        addWarning(1210);
    emit newMemoryStatus(m_editMemoryOk);
}

void NxContextMonitor::scheduleEnterReleased()
{
    emit enterKeySelected(false, false);
    const uint8_t row = selectedObjRow();
    if (row == ROW_PROFILE)
        return;
    if (!m_editionMode) {
        if (row == ROW_START || row == ROW_STOP) {
            NxConf::NxDateFormat dateFormat{NxConf::DATE_FORMAT_DMY};
            NxConf::NxTimeFormat timeFormat{NxConf::TIME_FORMAT_24H};
            {
                auto configuration = Configuration::get();
                dateFormat = configuration->dateTime(false)->dateFormat();
                timeFormat = configuration->dateTime(false)->timeFormat();
            }
            m_popUpValue->setDateTime(toLocal(programmedUtc(row == ROW_STOP)), dateFormat, timeFormat);
        } else if (row == ROW_NAME) {
            QString name;
            {
                auto configuration = Configuration::get();
                name = configuration->progMonitor(false)->getName();
            }
            m_popUpValue->setStringCampaign(name, 8);
        }
        toggleEditionMode();
        return;
    }
    if (row == ROW_NAME) {
        // The screen stores the typed name.
        toggleEditionMode();
        return;
    }
    const QDateTime edited = toUtc(m_popUpValue->getDateTime());
    if (!edited.isValid()) {
        toggleEditionMode();
        return;
    }
    const QDateTime now = m_clock();
    NxConf::NxConfProgRec copy;
    {
        auto configuration = Configuration::get();
        copy.NxConf::NxConfProgRec::operator=(*configuration->progMonitor(false));
    }
    if (row == ROW_START) {
        QDateTime start = edited;
        m_dateTimeCheck = checkDateTime(&start, nullptr, PROGRAMME_PERIOD_MS, 0, true, now);
        copy.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        m_dateTimeCheck = checkDateTime(&copy, now);
        if (m_dateTimeCheck == DATES_ACCEPTED) {
            QDateTime stop = programmedUtc(true);
            updateMemoryStatus(&start, &stop);
            emit newMenuButtons();
        }
        Configuration::get()->progMonitor(true)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        toggleEditionMode();
        return;
    }
    QDateTime stop = edited;
    copy.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    m_dateTimeCheck = checkDateTime(&copy, now);
    if (m_dateTimeCheck == DATES_ACCEPTED) {
        QDateTime start = programmedUtc(false);
        updateMemoryStatus(&start, &stop);
        emit newMenuButtons();
    }
    const bool keep = m_editMemoryOk && storeProgrammedEnd(Nx::NxAdvancedTimeSpec(stop, 0));
    toggleEditionMode();
    if (keep)
        emit newStopProgrammed();
}

bool NxContextMonitor::storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark)
{
    const NxRecordingStatus status = heldStatus(&NxContextStateMachines::monitorState, m_recordingStatus);
    QDateTime start;
    QDateTime stop;
    end.getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgMonitor const& programme = *configuration->progMonitor(false);
        if (heldEndRefusal(status, programme, end, m_clock()) != nullptr)
            return false;
        programme.getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
    }
    if (!checkMemorySize(start, stop, status))
        return false;
    // The board ends the session's trend and transients at their stop registers.
    if (m_contextMgr != nullptr && m_contextMgr->contextFpga() != nullptr) {
        m_contextMgr->contextFpga()->setFpgaStopProgrammedTrend(end.toTimeSpec());
        m_contextMgr->contextFpga()->setFpgaStopProgrammedTransient(end.toTimeSpec());
    }
    auto configuration = Configuration::get();
    configuration->progMonitor(mark)->setStopProgrammed(end);
    configuration->progTrend(mark)->setStopProgrammed(end);
    configuration->progAlarm(mark)->setStopProgrammed(end);
    configuration->progTransient(mark)->setStopProgrammed(end);
    return true;
}

int NxContextMonitor::moveHeldSchedule(QJsonObject const& document)
{
    return heldScheduleRequest(*this, &Root::progMonitor, &NxContextStateMachines::monitorState, "monitoring", document,
                               m_clock());
}

// ---- Keys: one handler per key, by sub-mode ----------------------------------------------

void NxContextMonitor::manageUpKeyPressed() { upDownPressed(true); }
void NxContextMonitor::manageUpKeyReleased() { upDownReleased(true); }
void NxContextMonitor::manageDownKeyPressed() { upDownPressed(false); }
void NxContextMonitor::manageDownKeyReleased() { upDownReleased(false); }

void NxContextMonitor::upDownPressed(bool up)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (!m_editionMode) {
            if (idle())
                clearAndAnnounceWarnings();
        } else if (up) {
            emit upKeySelected(true, false);
        } else {
            emit downKeySelected(true, false);
        }
    } else {
        clearDeleteStatus();
    }
}

void NxContextMonitor::upDownReleased(bool up)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE)
        scheduleUpDown(up);
    else if (mode == MONITOR_SUBMODE_RECORD_LIST)
        recordListUpDown(up);
}

void NxContextMonitor::manageLeftKeyPressed()
{
    NxMonitorSubMode mode;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE)
        emit leftKeySelected(true, false);
}

void NxContextMonitor::manageLeftKeyReleased()
{
    NxMonitorSubMode mode;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE)
        scheduleLeftRight(false);
}

void NxContextMonitor::manageRightKeyPressed()
{
    NxMonitorSubMode mode;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE)
        emit rightKeySelected(true, false);
}

void NxContextMonitor::manageRightKeyReleased()
{
    NxMonitorSubMode mode;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE)
        scheduleLeftRight(true);
}

void NxContextMonitor::manageEnterKeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    emit enterKeySelected(true, false);
    clearAndAnnounceWarnings();
    if (mode == MONITOR_SUBMODE_SCHEDULE && !m_editionMode && selectedObjRow() != ROW_NAME && !m_memoryOk) {
        addWarning(1210);
        emit newWarnings();
    }
}

void NxContextMonitor::manageEnterKeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE)
        scheduleEnterReleased();
    else if (mode == MONITOR_SUBMODE_RECORD_LIST)
        recordListEnterReleased();
}

void NxContextMonitor::manageBackKeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode)
            emit backKeySelected(true, false);
        else
            clearAndAnnounceWarnings();
        return;
    }
    clearAndAnnounceWarnings();
    cancelDeleteForBack();
}

void NxContextMonitor::manageBackKeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (!m_editionMode)
            return;
        m_editMemoryOk = m_memoryOk;
        emit backKeySelected(false, false);
        m_editionMode = false;
        emit editionModeSelected(false, false);
        emit newMenuButtons();
        return;
    }
    m_deleteSelected = false;
}

void NxContextMonitor::manageMenu1KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode)
            return;
        highlight(5, false);
        highlight(0, true);
        clearAndAnnounceWarnings();
    } else if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        if (m_recordListPage->count() < 2)
            return;
        highlight(0, true);
        clearDeleteStatus();
        clearAndAnnounceWarnings();
    } else {
        clearAndAnnounceWarnings();
        highlight(0, true);
    }
}

void NxContextMonitor::manageMenu1KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode)
            return;
        highlight(0, false);
        emit setupShortcutRequest(CONFIG_SUBMODE_MONITORING);
    } else if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        recordListTurnPage(false);
    } else {
        openSubRecord(0);
    }
}

void NxContextMonitor::manageMenu2KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (!m_editionMode) {
            clearAndAnnounceWarnings();
            highlight(1, true);
        } else if (selectedObjRow() == ROW_NAME) {
            highlight(1, true);
        }
    } else if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        if (m_recordListPage->count() < 2)
            return;
        highlight(1, true);
        clearDeleteStatus();
        clearAndAnnounceWarnings();
    } else {
        clearAndAnnounceWarnings();
        highlight(1, true);
    }
}

void NxContextMonitor::manageMenu2KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (!m_editionMode) {
            m_memoryRecheck = true;
            highlight(1, false);
            execControlPanelRequest(CP_MONITOR, CONTROL_QUICK_START, nullptr);
        } else if (selectedObjRow() == ROW_NAME) {
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(22));
            emit newMenuButtons();
        }
    } else if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        if (m_recordListPage->count() < 2)
            return;
        highlight(1, false);
        recordListTurnPage(true);
    } else {
        openSubRecord(1);
    }
}

void NxContextMonitor::manageMenu3KeyPressed() { keyboardOrSubRecordKeyPressed(2); }

// Soft keys 3 and 4: keyboard keys while the name is edited, sub-records on the record data.
void NxContextMonitor::keyboardOrSubRecordKeyPressed(uint8_t button)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode && selectedObjRow() == ROW_NAME)
            highlight(button, true);
    } else if (mode == MONITOR_SUBMODE_RECORD_DATA) {
        clearAndAnnounceWarnings();
        highlight(button, true);
    }
}

void NxContextMonitor::manageMenu3KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode && selectedObjRow() == ROW_NAME) {
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(23));
            emit newMenuButtons();
        }
    } else if (mode == MONITOR_SUBMODE_RECORD_DATA) {
        openSubRecord(2);
    }
}

void NxContextMonitor::manageMenu4KeyPressed() { keyboardOrSubRecordKeyPressed(3); }

void NxContextMonitor::manageMenu4KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (m_editionMode && selectedObjRow() == ROW_NAME) {
            highlight(3, false);
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(24));
        }
    } else if (mode == MONITOR_SUBMODE_RECORD_DATA) {
        openSubRecord(3);
    }
}

void NxContextMonitor::manageMenu5KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_SCHEDULE)
        return;
    if (!m_editionMode) {
        clearAndAnnounceWarnings();
        highlight(4, true);
        highlight(5, false);
    } else if (selectedObjRow() == ROW_NAME) {
        highlight(4, true);
    }
}

void NxContextMonitor::manageMenu5KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_SCHEDULE)
        return;
    if (!m_editionMode) {
        openRecordList(false);
    } else if (selectedObjRow() == ROW_NAME) {
        highlight(4, false);
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(25));
    }
}

void NxContextMonitor::manageMenu6KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        clearDeleteStatus();
        clearAndAnnounceWarnings();
        highlight(4, false);
        highlight(5, true);
    } else {
        clearAndAnnounceWarnings();
    }
}

void NxContextMonitor::manageMenu6KeyReleased()
{
    NxMonitorSubMode mode;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_RECORD_LIST)
        openSchedule();
}

void NxContextMonitor::manageMenu7KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST || m_selectedRecord == 0)
        return;
    m_deleteSelected = !m_deleteSelected;
    highlight(6, true);
    clearAndAnnounceWarnings();
}

void NxContextMonitor::manageMenu7KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST || m_selectedRecord == 0)
        return;
    highlight(6, false);
    NxCamp::NxCampaign* campaign = getCampaign(-1);
    if (m_deleteSelected && campaign != nullptr && isThisFileBeingWritten(campaign->directory())) {
        m_deleteSelected = false;
        addWarning(923);
        emit newWarnings();
        return;
    }
    emit deleteRequested(m_deleteSelected);
}

void NxContextMonitor::manageMenu8KeyPressed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_SCHEDULE || m_editionMode)
        return;
    highlight(7, true);
    clearAndAnnounceWarnings();
}

void NxContextMonitor::manageMenu8KeyReleased()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_SCHEDULE)
        return;
    highlight(7, false);
    if (m_editionMode)
        return;
    m_memoryRecheck = true;
    execControlPanelRequest(CP_MONITOR, startKeyRequest(idle()), nullptr);
}

void NxContextMonitor::manageObjectPressed(uint8_t row, uint8_t column)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == MONITOR_SUBMODE_SCHEDULE) {
        if (idle() && row != m_selectedObjRow) {
            m_selectedObjRow = row;
            m_selectedObjColumn = column;
            emit newObjectSelected(0, 0);
        }
        clearAndAnnounceWarnings();
    } else if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        if (row == m_selectedRecord || row == 0 || row > m_recordList.size())
            return;
        m_selectedRecord = row;
        emit newRecordSelected();
        clearDeleteStatus();
        emit newMenuButtons();
    }
}

} // namespace NxCtx
