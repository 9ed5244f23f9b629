// The monitoring context's record list, an opened session, its sub-records and the delayed
// load of the session into the monitoring model.
#include "Context/Recording/nxcontextmonitor.h"

#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <memory>

namespace NxCtx {

namespace nx_contextmonitorrecords {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;

// checkWarnings ignores its key, so this value only fills the parameter for calls that no key
// caused.
const NxKeyboard::NxKey tc_c_monitorRecordsNoKey = NxKeyboard::NxKey(32);
// A finished session opened while a recording runs: marked, listed as 963, not opened.
const NxConf::StopType tc_c_monitorStopWhileRecording = NxConf::StopType(7);

// Per sub-record kind (alarm, transient, trend): warning while recording, missing-folder
// warning, folder name.
struct NxMonitorSubRecordKind {
    short recording;
    short missing;
    const char* folder;
};
// The index is the kind number used throughout this code: 0 alarm, 1 transient, 2 trend. Kind 3,
// the outcome dashboard, has no row and must be handled before the table is read.
const NxMonitorSubRecordKind tc_c_monitorSubRecords[3] = {
    {900, 902, "Alarm"}, {911, 903, "Transient"}, {912, 904, "Trend"}};

QString monitorSubRecordPath(NxCamp::NxCampaignMonitor const* campaign, int kind)
{
    // An empty result means the session has no such folder; openSubRecord answers it with the
    // missing-folder warning.
    if (kind == 0)
        return campaign->campaignAlarmPath();
    if (kind == 1)
        return campaign->campaignTransientPath();
    return campaign->campaignTrendPath();
}

bool isMonitorSubRecordRefusal(short code)
{
    // Matches the six codes 900, 902, 911, 903, 912 and 904. Code 912 is also what the outcome key
    // gives while the session is running.
    for (NxMonitorSubRecordKind const& k : tc_c_monitorSubRecords)
        if (code == k.recording || code == k.missing)
            return true;
    return false;
}

// A session cut short holds no end of its trend nor of its own: its trend ends where its
// records end, as the trend's own record data says, and so does the session, as the session
// model dates it; never an end before the session's start, which no record of its own gives.
// False when nothing changed.
bool takeEndsFromTrendRecords(NxCamp::NxCampaignMonitor* campaign, NxMonit::NxSessionMonitoring const& session)
{
    NxMonit::NxTimeAndOffset end;
    // The order of the tests matters: the trend element is read only once the trend is known to be
    // loaded, and nothing is read for a session still running or one with both ends.
    if (campaign->state() != NxCamp::CampaignStopped || (campaign->trendStop().isValid() && campaign->stop().isValid()) ||
        !session.IsTrendLoaded() || !session.GetTrendElement().GetLastRecordEnd(end))
        return false;
    const QDateTime last = QDateTime::fromSecsSinceEpoch(qint64(end.nUTCSec), Qt::UTC);
    // An end equal to the start is accepted. With no valid start there is nothing to compare with,
    // and the end is taken.
    if (campaign->start().isValid() && last < campaign->start())
        return false;
    // Each end is filled only where it is missing. If the last record ends at 10:42:10 and the
    // trend already has a valid stop, only the session's stop becomes 10:42:10.
    if (!campaign->trendStop().isValid())
        campaign->setTrendStop(last);
    if (!campaign->stop().isValid())
        campaign->setStop(last);
    return true;
}

} // namespace nx_contextmonitorrecords

using namespace nx_contextmonitorrecords;

// Index -1 means the selected record; other values are the reader's own indexes. The selection
// counts from 1 within the displayed page, whose list holds reader indexes: with a list of 0, 2, 3
// and selection 2, the reader's campaign 2 is returned. The two differ because invalid campaigns
// are left out of the list.
NxCamp::NxCampaign* NxContextMonitor::getCampaign(int index) const
{
    if (m_campaignReader == nullptr)
        return nullptr;
    if (index == -1) {
        // The selection can outlast the list, since a flushing scan empties the list and leaves
        // the selection alone. Such a selection gives no campaign.
        if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size())
            return nullptr;
        return m_campaignReader->getCampaign(m_recordList.at(m_selectedRecord - 1));
    }
    return m_campaignReader->getCampaign(index);
}

// Returns 0 when the scan has started, and 1 when the record list is not the current sub-mode or
// the reader does not start.
int NxContextMonitor::startCampaignScan(bool flush)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST)
        return 1;
    uint16_t model = 0;
    {
        auto configuration = Configuration::get();
        model = uint16_t(configuration->ssi(false)->instrumentModel());
    }
    // The model number is written in hexadecimal without padding: 26 would give a path starting
    // with /1a/.
    const QString path = QStringLiteral("/%1/%2").arg(model, 0, 16).arg(m_recordingPath);
    // Holds back the up and down keys until updateRecordList reports the finished list.
    m_readingFinished = false;
    // A flushing scan frees the campaigns: a displayed list would point at nothing.
    if (flush)
        m_recordList.clear();
    return m_campaignReader->startParsing(path, 3, flush, true, false) ? 0 : 1;
}

// Returns true only if a deletion was pending, which lets a caller tell whether the call changed
// anything.
bool NxContextMonitor::clearDeleteStatus()
{
    if (!m_deleteSelected)
        return false;
    m_deleteSelected = false;
    highlight(6, false);
    emit deleteRequested(false);
    return true;
}

void NxContextMonitor::cancelDeleteForBack()
{
    if (!m_deleteSelected)
        return;
    highlight(6, false);
    emit deleteRequested(false);
}

void NxContextMonitor::addWarningFromStatusStop(NxConf::NxStopType type)
{
    // These codes describe a recording inside the opened session; the record list uses others for
    // the same reasons, 922 instead of 906 for a full memory. A stop type not listed adds no
    // warning.
    switch (type.value()) {
    case NxConf::STOP_TYPE_MEMORY_FULL:
        addWarning(906);
        break;
    case NxConf::STOP_TYPE_ERROR:
        addWarning(910);
        break;
    case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
        addWarning(901);
        break;
    case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
        addWarning(905);
        break;
    default:
        break;
    }
}

QVector<short> NxContextMonitor::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    if (m_contextMgr == nullptr || m_contextMgr->getCurrentHistoryItem() == nullptr)
        return m_warnings;
    // The copy is needed because the list is emptied next, while the record data branch still has
    // to look for earlier refusals.
    const QVector<short> before = m_warnings;
    m_warnings.clear();
    NxMonitorSubMode mode;
    // If the sub-mode cannot be read the list stays empty, whereas a missing manager or history
    // step above leaves the old list in place.
    if (!currentSubMode(&mode))
        return m_warnings;
    if (mode == MONITOR_SUBMODE_RECORD_LIST) {
        // Only the displayed page counts, so turning the page can change the warnings.
        for (int index : m_recordList) {
            NxCamp::NxCampaign* campaign = m_campaignReader->getCampaign(index);
            if (campaign == nullptr)
                continue;
            // The switch works on the plain number because 7 is a marker set by
            // recordListEnterReleased rather than one of the named stop types.
            switch (int(campaign->abort().value())) {
            case NxConf::STOP_TYPE_MEMORY_FULL:
                addWarning(922);
                break;
            case NxConf::STOP_TYPE_ERROR:
                addWarning(924);
                break;
            case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
                addWarning(920);
                break;
            case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
                addWarning(921);
                break;
            case 7:
                addWarning(963);
                break;
            default:
                break;
            }
        }
    } else if (mode == MONITOR_SUBMODE_RECORD_DATA) {
        // A sub-record key's refusal stays until the next key clears the warnings: the screen
        // asks for this list when the refusal is announced.
        for (short code : before)
            if (isMonitorSubRecordRefusal(code))
                addWarning(code);
        // Starts as unknown, so without a model no verdict is added.
        NxMonit::NxMonitorDivisionStatus::Status status = NxMonit::NxMonitorDivisionStatus::UNKNOWN;
        if (Model::isProvided())
            status = Model::get()->getGlobalStatus();
        if (status == NxMonit::NxMonitorDivisionStatus::CLEAN)
            addWarning(939);
        else if (status == NxMonit::NxMonitorDivisionStatus::ISSUES)
            addWarning(940);
        else if (status == NxMonit::NxMonitorDivisionStatus::WORKING)
            addWarning(941);
        auto* campaign = qobject_cast<NxCamp::NxCampaignMonitor*>(getCampaign(-1));
        // The reasons are read only when the reader is not parsing and the session has stopped.
        if (!m_campaignReader->isParsing() && campaign != nullptr && campaign->state() == NxCamp::CampaignStopped) {
            addWarningFromStatusStop(campaign->alarmAbort());
            addWarningFromStatusStop(campaign->transientAbort());
            addWarningFromStatusStop(campaign->trendAbort());
        }
    }
    return m_warnings;
}

// ---- The list ----------------------------------------------------------------------------

void NxContextMonitor::updateRecordListPageRange()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST)
        return;
    const int n = m_campaignReader->getCampaignValidCount();
    if (n < 1) {
        m_recordListPage->reset();
    } else {
        m_recordListPage->setFirst(1);
        // Rounds up: exactly one full page of records gives last page 1, and one record more gives
        // 2.
        m_recordListPage->setLast(uint16_t((n - 1) / RECORDS_PER_PAGE + 1));
        // A page already chosen is kept, so a rescan does not send the user back to the first
        // page.
        if (m_recordListPage->current() == 0)
            m_recordListPage->setCurrent(1);
    }
    emit newRecordListSubPage();
}

// Fills the list with the reader indexes of one page, counting only valid campaigns so that the
// pages agree with the valid count behind the page range.
void NxContextMonitor::updateRecordListDisplayed()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST)
        return;
    m_recordList.clear();
    // Page 0, meaning no page yet, is treated as page 1. On page 2 one full page of valid
    // campaigns is skipped.
    const int skip = (qMax<int>(m_recordListPage->current(), 1) - 1) * RECORDS_PER_PAGE;
    int counted = 0;
    // The reader has no count in use here: the first null campaign marks its end, and a full page
    // ends the loop sooner.
    for (int i = 0; m_campaignReader->getCampaign(i) != nullptr && m_recordList.size() < RECORDS_PER_PAGE; ++i) {
        NxCamp::NxCampaign* campaign = m_campaignReader->getCampaign(i);
        if (!campaign->valid())
            continue;
        // No stop file and not being recorded: the session was interrupted.
        campaign->judgeCutShort(isThisFileBeingWritten(campaign->directory()));
        // The count rises for skipped campaigns too, so on page 2 the first one added is the valid
        // campaign right after a full page.
        if (++counted > skip)
            m_recordList.append(i);
    }
}

// Brings the selection into line with the list just built: 0 when the list is empty, the last
// record when it pointed past the end, and the first when nothing was selected. With 3 records,
// selection 5 becomes 3.
void NxContextMonitor::updateRecordListSelection()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST)
        return;
    if (m_recordList.isEmpty())
        m_selectedRecord = 0;
    else if (m_selectedRecord > m_recordList.size())
        m_selectedRecord = uint8_t(m_recordList.size());
    else if (m_selectedRecord == 0)
        m_selectedRecord = 1;
    emit newRecordSelected();
}

void NxContextMonitor::updateRecordList(bool finished)
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_LIST)
        return;
    if (finished) {
        // The order is needed: the page range fixes the current page, the list is built from that
        // page, and the selection is limited by the length of that list.
        updateRecordListPageRange();
        updateRecordListDisplayed();
        updateRecordListSelection();
    }
    m_readingFinished = finished;
    // Also emitted for an unfinished reading, when the list, page and selection are left as they
    // were.
    emit newRecordList(finished);
    emit newMenuButtons();
    updateWarnings();
}

void NxContextMonitor::updateRecordData()
{
    NxMonitorSubMode mode;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_RECORD_DATA)
        return;
    emit newRecordData(false);
    checkWarnings(tc_c_monitorRecordsNoKey, true);
    emit newMenuButtons();
}

void NxContextMonitor::recordListUpDown(bool up)
{
    // While a scan runs the list may be empty or out of date, so the keys do nothing.
    if (!m_readingFinished || m_selectedRecord == 0)
        return;
    // The state is taken before the move, since a page change rebuilds the list behind
    // getCampaign(-1).
    NxCamp::NxCampaign* before = getCampaign(-1);
    const int stateBefore = before != nullptr ? int(before->state()) : -1;
    if (up && m_selectedRecord == 1) {
        if (m_recordListPage->isFirst())
            return;
        m_recordListPage->previous();
        // The last record of the previous page. That page is full, as only the final page can be
        // short, and updateRecordList would lower the selection if it were not.
        m_selectedRecord = RECORDS_PER_PAGE;
        updateRecordList(true);
    } else if (!up && m_selectedRecord >= m_recordList.size()) {
        if (m_recordListPage->isLast())
            return;
        m_recordListPage->next();
        m_selectedRecord = 1;
        updateRecordList(true);
    } else {
        m_selectedRecord = uint8_t(up ? m_selectedRecord - 1 : m_selectedRecord + 1);
        emit newRecordSelected();
    }
    NxCamp::NxCampaign* after = getCampaign(-1);
    // The menu buttons are announced again only when the newly selected campaign has another
    // state, with -1 standing for no campaign.
    if ((after != nullptr ? int(after->state()) : -1) != stateBefore)
        emit newMenuButtons();
}

void NxContextMonitor::recordListTurnPage(bool next)
{
    if (m_recordListPage->count() < 2)
        return;
    if (next)
        m_recordListPage->next();
    else
        m_recordListPage->previous();
    // Zero makes updateRecordListSelection choose the first record of the new page.
    m_selectedRecord = 0;
    updateRecordList(true);
}

void NxContextMonitor::openSchedule()
{
    // The sub-mode is changed first because checkWarnings builds its list for the current one.
    setCurrentContextSubMode(m_contextMgr, MONITOR_SUBMODE_SCHEDULE);
    checkWarnings(tc_c_monitorRecordsNoKey, true);
    // The cursor starts on the row that can be used now: start when idle, otherwise stop.
    m_selectedObjRow = idle() ? ROW_START : ROW_STOP;
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
}

// ---- Opening a session -------------------------------------------------------------------

void NxContextMonitor::recordListEnterReleased()
{
    // The release does one of three things with the selected campaign: removes it if a deletion is
    // pending, refuses it with a warning while a recording runs, or opens it and plans its load.
    emit enterKeySelected(false, false);
    if (Model::isProvided())
        Model::get()->clearStatus();
    auto* campaign = qobject_cast<NxCamp::NxCampaignMonitor*>(getCampaign(-1));
    if (campaign == nullptr)
        return;
    // Comes before the recording test, so a pending deletion is carried out even during a
    // recording. It is cleared first, so the next Enter opens instead of deleting.
    if (m_deleteSelected) {
        clearDeleteStatus();
        m_campaignReader->startRemoving(campaign->directory());
        return;
    }
    bool recording = false;
    // Only the flag is kept, so the state machines are not held during the calls that follow.
    if (Machines::isProvided())
        recording = Machines::get()->recordingInProgress();
    // Only stopped sessions are refused; one still being recorded can be opened.
    if (recording && campaign->state() == NxCamp::CampaignStopped) {
        // The marker replaces the campaign's stop reason, and checkWarnings then finds it in the
        // list and adds 963.
        campaign->setAbort(NxConf::NxStopType(tc_c_monitorStopWhileRecording));
        checkWarnings(tc_c_monitorRecordsNoKey, true);
        return;
    }
    // A session that ended in error (cut short by a crash or a power cut among them) opens
    // as any other: its records are on the card up to the end.
    m_contextMgr->appendToHistory(this, QVariant::fromValue(MONITOR_SUBMODE_RECORD_DATA), 0, false);
    setSubMode(MONITOR_SUBMODE_RECORD_DATA);
    // Needs the new sub-mode in place, otherwise the list's warnings would be built instead of the
    // record data's.
    checkWarnings(tc_c_monitorRecordsNoKey, true);
    m_contextMgr->sendNewDisplay();
    // False tells that the results are still to come; loadCampaign emits true when it is done.
    emit signalMonitoringResultUpdated(false);
    // Until the load replaces it, this status makes checkWarnings report 941.
    if (Model::isProvided())
        Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::WORKING);
    // The dashboard keeps its expanded tile while one campaign is looked at, not into the next.
    if (m_contextMgr->contextMonitorOutcome() != nullptr)
        m_contextMgr->contextMonitorOutcome()->setFocusedDivision(-1);
    // Only the folder is kept: a flushing scan may free the campaign before the load runs,
    // and a later Enter replaces the pending load.
    m_pendingLoad.directory = campaign->directory();
    // The number is captured by value in the delayed call. If two Enters take 4 and 5, the call
    // holding 4 finds 5 in loadCampaign and returns without loading.
    const unsigned serial = ++m_pendingLoad.serial;
    m_delayedCall(LOAD_DELAY_MS, [this, serial] { loadCampaign(serial); });
}

void NxContextMonitor::loadCampaign(unsigned serial)
{
    if (serial != m_pendingLoad.serial)
        return;
    // Taken out and cleared together, so no folder remains pending while the load runs.
    const QString directory = m_pendingLoad.directory;
    m_pendingLoad.directory.clear();
    // The campaign as listed now; one the reader no longer holds loads as a failed one.
    NxCamp::NxCampaignMonitor* campaign = nullptr;
    // The pointer from the Enter may be gone by now, so the campaign is looked up again by its
    // folder. A listed campaign of another type leaves it null as well.
    for (int i = 0; m_campaignReader->getCampaign(i) != nullptr; ++i) {
        NxCamp::NxCampaign* listed = m_campaignReader->getCampaign(i);
        if (listed->directory() == directory) {
            campaign = qobject_cast<NxCamp::NxCampaignMonitor*>(listed);
            break;
        }
    }
    if (!Model::isProvided())
        return;
    {
        // The block lets go of the model before the final signal, so a slot called directly by it
        // can take the model itself.
        auto session = std::make_unique<NxMonit::NxSessionMonitoring>();
        auto model = Model::get();
        model->setCurrentCampaign(campaign);
        // As the trend reader does: the data file open at a cut is read only for a campaign
        // judged cut short.
        session->SetCutShort(campaign != nullptr && campaign->cutShort());
        // A null campaign or a failed read both take the other branch, which clears the divisions
        // so that an earlier session's results do not remain.
        if (campaign != nullptr && session->LoadFromDir(directory + QLatin1Char('/'))) {
            model->fillMonitorDivisions(session.get());
        } else {
            NX_WARN(m_logger, "monitoring campaign {} not loaded", directory);
            model->clearMonitorDivisions(session.get());
        }
        // The model's texts of the session's period follow the end found.
        if (campaign != nullptr && takeEndsFromTrendRecords(campaign, *session))
            model->setCurrentCampaign(campaign);
        // The settings are taken before the session is cleared on the next line.
        model->setAllSettings(session->getAllSettings());
        session->clear();
    }
    // Emitted after a failed load as well, so whoever waits for the results is told in either
    // case.
    emit signalMonitoringResultUpdated(true);
}

// ---- Sub-records -------------------------------------------------------------------------

NxContextRecording* NxContextMonitor::subRecordContext(int kind) const
{
    // Uses the same kind numbers as the table of sub-records, with every number other than 0 and 1
    // meaning trend. The result may be null, and callers test it.
    if (m_contextMgr == nullptr)
        return nullptr;
    if (kind == 0)
        return m_contextMgr->contextAlarm();
    if (kind == 1)
        return m_contextMgr->contextTransient();
    return m_contextMgr->contextTrend();
}

void NxContextMonitor::openSubRecord(int kind)
{
    // Done before any check, so the key loses its highlight even when the request is refused.
    highlight(uint8_t(kind), false);
    auto* campaign = qobject_cast<NxCamp::NxCampaignMonitor*>(getCampaign(-1));
    if (campaign == nullptr)
        return;
    // The outcome dashboard needs no folder and no scan, only a stopped session.
    if (kind == 3) {
        if (campaign->state() != NxCamp::CampaignStopped) {
            addWarning(912);
            emit newWarnings();
            return;
        }
        m_contextMgr->switchDisplayContext(m_contextMgr->contextMonitorOutcome(),
                                           QVariant::fromValue(OUTCOME_SUBMODE_DASHBOARD), 0, true);
        return;
    }
    NxMonitorSubRecordKind const& k = tc_c_monitorSubRecords[kind];
    // Tested before the folder, so a transient key during the session gives 911 even if its folder
    // does not exist yet.
    if (campaign->state() != NxCamp::CampaignStopped) {
        addWarning(k.recording);
        emit newWarnings();
        return;
    }
    if (monitorSubRecordPath(campaign, kind).isEmpty()) {
        addWarning(k.missing);
        emit newWarnings();
        return;
    }
    NxContextRecording* screen = subRecordContext(kind);
    if (screen == nullptr)
        return;
    // For reference R1 and the transient kind, the path becomes Monitoring/R1/Transient. It has to
    // be set before the scan below, which reads the screen's recordings.
    screen->setRecordingPath(QStringLiteral("Monitoring/") + campaign->reference() + QLatin1Char('/') +
                             QLatin1String(k.folder));
    screen->setScheduleDisplayStatus(false);
    NxCamp::NxCampaignReader* reader = screen->getCampaignReader();
    if (kind == 0) {
        auto* alarm = static_cast<NxContextAlarm*>(screen);
        m_contextMgr->switchDisplayContext(alarm, QVariant::fromValue(NxAlarmSubMode(1)), 0, false);
        alarm->init();
    } else if (kind == 1) {
        auto* transient = static_cast<NxContextTransient*>(screen);
        m_contextMgr->switchDisplayContext(transient, QVariant::fromValue(NxTransientSubMode(1)), 0, false);
        transient->init();
    } else {
        auto* trend = static_cast<NxContextTrend*>(screen);
        m_contextMgr->switchDisplayContext(trend, QVariant::fromValue(NxTrendSubMode::RecordList), 0, false);
        trend->init();
    }
    if (kind == 0) {
        // Connected before the scan starts so that its first reports are not missed. Each opening
        // connects again, and disconnectSubRecord undoes it at the end or on an error; otherwise
        // the next scan would be reported twice.
        connect(reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateAlarmRecordList);
        connect(reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::updateAlarmWarnings);
        static_cast<NxContextAlarm*>(screen)->startCampaignScan(true, true);
    } else if (kind == 1) {
        connect(reader, &NxCamp::NxCampaignReader::newDataStatus, this,
                &NxContextMonitor::updateTransientRecordList);
        connect(reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::updateTransientWarnings);
        static_cast<NxContextTransient*>(screen)->startCampaignScan(true, false);
    } else {
        connect(reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateTrendRecordList);
        connect(reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::updateTrendWarnings);
        static_cast<NxContextTrend*>(screen)->startCampaignScan(true, false);
    }
}

// Removes exactly the two connections made by openSubRecord for this kind. The reader belongs to
// the other screen, which scans for its own use too, and those scans must not reach this context.
void NxContextMonitor::disconnectSubRecord(int kind)
{
    NxContextRecording* screen = subRecordContext(kind);
    if (screen == nullptr || screen->getCampaignReader() == nullptr)
        return;
    NxCamp::NxCampaignReader* reader = screen->getCampaignReader();
    if (kind == 0) {
        disconnect(reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateAlarmRecordList);
        disconnect(reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::updateAlarmWarnings);
    } else if (kind == 1) {
        disconnect(reader, &NxCamp::NxCampaignReader::newDataStatus, this,
                   &NxContextMonitor::updateTransientRecordList);
        disconnect(reader, &NxCamp::NxCampaignReader::parsingError, this,
                   &NxContextMonitor::updateTransientWarnings);
    } else {
        disconnect(reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateTrendRecordList);
        disconnect(reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::updateTrendWarnings);
    }
}

void NxContextMonitor::subRecordProgress(int kind, bool finished)
{
    NxContextRecording* screen = subRecordContext(kind);
    if (screen == nullptr)
        return;
    // The screen updates its own list first; the selected campaign read further down comes from
    // that update.
    if (kind == 0)
        static_cast<NxContextAlarm*>(screen)->updateRecordList(finished);
    else if (kind == 1)
        static_cast<NxContextTransient*>(screen)->updateRecordList(finished);
    else
        static_cast<NxContextTrend*>(screen)->updateRecordList(finished);
    // Intermediate reports only refresh the list; the connections stay until the finished one.
    if (!finished)
        return;
    disconnectSubRecord(kind);
    // Opened from this campaign's record data, the list of its one sub-record opens that
    // record itself: the list is the current step, the record data the one below it.
    NxContextHistoryItem const* current = m_contextMgr->getCurrentHistoryItem();
    NxContextHistoryItem const* below = m_contextMgr->getPreviousHistoryContext();
    NxMonitorSubMode mode;
    const bool fromRecordData = below != nullptr && below->subModeOf(this, mode) && mode == MONITOR_SUBMODE_RECORD_DATA;
    const bool onTheList = current != nullptr && current->getContext() == screen;
    // Goes on only if the user is still on the list opened from the record data, or on the record
    // data itself. If the user has moved elsewhere meanwhile, no record is opened over the current
    // screen.
    if (!(fromRecordData && onTheList) && !(currentSubMode(&mode) && mode == MONITOR_SUBMODE_RECORD_DATA))
        return;
    // With -1 this is the screen's own selected record, which can be null when the folder held
    // none.
    NxCamp::NxCampaign* first = screen->getCampaign(-1);
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr->keyboard();
    if (first != nullptr && first->getError() == NxCamp::CampaignNoError) {
        if (keyboard != nullptr)
            keyboard->release();
        // The record opens through the screen's own Enter handling, so it follows the same path as
        // a key press. The switch to the list comes first because that handling is meant for the
        // list.
        if (kind == 0) {
            m_contextMgr->switchDisplayContext(screen, QVariant::fromValue(NxAlarmSubMode(1)), 0, false);
            static_cast<NxContextAlarm*>(screen)->manageEnterKeyReleased();
        } else if (kind == 1) {
            m_contextMgr->switchDisplayContext(screen, QVariant::fromValue(NxTransientSubMode(1)), 0, false);
            static_cast<NxContextTransient*>(screen)->manageEnterKeyReleased();
        } else {
            m_contextMgr->switchDisplayContext(screen, QVariant::fromValue(NxTrendSubMode::RecordList), 0, false);
            static_cast<NxContextTrend*>(screen)->manageEnterKeyReleased();
        }
        return;
    }
    if (keyboard != nullptr)
        keyboard->grab();
    // An empty list and a record with an error are both reported as missing. In the record data,
    // checkWarnings carries this code over when it rebuilds the list.
    addWarning(tc_c_monitorSubRecords[kind].missing);
    emit newWarnings();
}

void NxContextMonitor::subRecordFailed(int kind)
{
    // Disconnected first, as this scan will bring no finished report to do it.
    disconnectSubRecord(kind);
    addWarning(tc_c_monitorSubRecords[kind].missing);
    emit newWarnings();
}

} // namespace NxCtx
