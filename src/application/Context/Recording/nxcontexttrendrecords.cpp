// The trend campaigns of the card: their list, a campaign's measures, the recording's events.
#include "Context/Recording/nxcontexttrend.h"

#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextmonitor.h"

namespace NxCtx {

namespace {
// Raised when the delete key is released on a campaign that is still being written.
constexpr short tc_c_trendDeleteWritten = 1205;
constexpr short tc_c_trendScheduleHidden = 1212;
// While this warning is present, recordDataSoftKey opens no measure.
constexpr short tc_c_trendDataError = 1200;
// Up to eight measures get a key each. From nine on, the first two keys turn pages instead.
constexpr int tc_c_trendMeasureKeys = 8;
} // namespace

// Index -1 stands for the selected row. m_selectedRecord counts from 1, with 0 for no selection,
// and m_recordList holds reader indexes: with row 2 selected in a list of 3, 5, 9, the reader is
// asked for campaign 5. Returns null without a reader or with a selection outside the list.
NxCamp::NxCampaign* NxContextTrend::getCampaign(int index) const
{
    if (m_campaignReader == nullptr)
        return nullptr;
    if (index == -1) {
        if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size())
            return nullptr;
        index = m_recordList.at(m_selectedRecord - 1);
    }
    return m_campaignReader->getCampaign(index);
}

// Null when nothing is selected, and also when the selected campaign is of another type, since
// qobject_cast then yields null.
NxCamp::NxCampaignTrend* NxContextTrend::selectedTrend() const
{
    return qobject_cast<NxCamp::NxCampaignTrend*>(getCampaign(-1));
}

// The campaign argument is a reader index, not a row of the list. The caller must already have a
// reader, and the cast relies on its items being NxMeasureStruct.
NxCamp::NxMeasureStruct* NxContextTrend::getCampaignData(int campaign, int item)
{
    return static_cast<NxCamp::NxMeasureStruct*>(m_campaignReader->getCampaignData(campaign, item));
}

// Without force, a scan starts only in the record list sub-mode. The folder is built from the
// instrument model in hexadecimal, so model 26 gives a path that begins with /1a/.
void NxContextTrend::startCampaignScan(bool flush, bool force)
{
    if (!force && currentStepSubMode() != NxTrendSubMode::RecordList)
        return;
    unsigned model = 0;
    {
        // The block ends the life of the configuration handle before the parsing starts.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = configuration->ssi(false)->instrumentModel();
    }
    const QString path = QStringLiteral("/") + QString::number(model, 16) + QStringLiteral("/") + m_recordingPath;
    // Cleared before startParsing: cleared after it, the flag could wipe out a finish reported
    // during the call.
    m_readingFinished = false;
    m_campaignReader->startParsing(path, 2, flush, true, false);
}

// Returns true only if a deletion was armed, which recordListEnter takes as its confirmation. The
// flag drops before the signals go out, so a slot that reads it already sees the deletion
// disarmed.
bool NxContextTrend::clearDeleteStatus()
{
    if (!m_deleteSelected)
        return false;
    m_deleteSelected = false;
    emit newMenuButtonHighlighting(6, false);
    emit deleteRequested(false);
    return true;
}

// ---- record list ----

void NxContextTrend::updateRecordList(bool status)
{
    const NxTrendSubMode mode = currentStepSubMode();
    NxMonitorSubMode monitor = MONITOR_SUBMODE_NONE;
    // The list counts as shown in its own sub-mode or when the monitor context is in its record
    // data sub-mode. The order of the tests matters: the manager is checked before it is used, and
    // monitor is read only after currentSubMode has filled it.
    const bool listShown = mode == NxTrendSubMode::RecordList ||
                           (m_contextMgr != nullptr &&
                            m_contextMgr->currentSubMode(m_contextMgr->contextMonitor(), monitor) &&
                            monitor == MONITOR_SUBMODE_RECORD_DATA);
    // The flag follows the reader in every sub-mode: a campaign's walk ending under its
    // record data must not leave the list's keys dead once Back returns to it.
    m_readingFinished = status;
    if (!listShown)
        return;
    if (status) {
        // These three steps depend on one another: the range settles the current page, the page
        // decides which rows are listed, and the selection is then held within those rows.
        updateRecordListPageRange();
        updateRecordListDisplayed();
        updateRecordListSelection();
        checkWarnings(NxKeyboard::NxKey(32), true);
    }
    m_readingFinished = status;
    emit newRecordList(status);
    emit newMenuButtons();
}

// Rounds up to whole pages: if a page had 6 rows, 12 valid campaigns would give 11 / 6 + 1 = 2
// pages and 13 would give 3. No valid campaign resets the page.
void NxContextTrend::updateRecordListPageRange()
{
    const int valid = m_campaignReader->getCampaignValidCount();
    if (valid < 1)
        m_recordListPage->reset();
    else
        m_recordListPage->setLast(uint16_t((valid - 1) / ROWS_PER_PAGE + 1));
    emit newRecordListSubPage();
}

// Rebuilds m_recordList with the reader indexes of the valid campaigns on the current page.
// Invalid ones are not counted, so they leave no gaps: with 6 rows a page, page 2 skips 6 and
// starts at the seventh valid campaign.
void NxContextTrend::updateRecordListDisplayed()
{
    m_recordList.clear();
    const int skip = (int(m_recordListPage->current()) - 1) * ROWS_PER_PAGE;
    int counted = 0;
    // The loop goes on after the page is full, so that judgeCutShort also reaches the valid
    // campaigns of later pages.
    for (int i = 0; i < m_campaignReader->getCampaignCount(); ++i) {
        NxCamp::NxCampaign* campaign = m_campaignReader->getCampaign(i);
        if (campaign == nullptr || !campaign->valid())
            continue;
        // A campaign left "in progress" that this instrument is not writing ended badly.
        campaign->judgeCutShort(isThisFileBeingWritten(campaign->directory()));
        // The count must rise for every valid campaign, listed or not, so its increment stands
        // first in the condition.
        if (counted++ >= skip && m_recordList.size() < ROWS_PER_PAGE)
            m_recordList.append(i);
    }
}

// Keeps the selection at 0 for an empty list and within 1 to the row count otherwise. With 3 rows
// left, a selection of 5 becomes 3, and a selection of 0 becomes 1.
void NxContextTrend::updateRecordListSelection()
{
    if (m_recordList.isEmpty())
        m_selectedRecord = 0;
    else if (m_selectedRecord > m_recordList.size())
        m_selectedRecord = uint8_t(m_recordList.size());
    else if (m_selectedRecord == 0)
        m_selectedRecord = 1;
    emit newRecordSelected();
}

// Enter does one of two things with the selected campaign: it carries out an armed deletion, or it
// opens the campaign's records.
void NxContextTrend::recordListEnter()
{
    if (m_selectedRecord == 0)
        return;
    emit enterKeySelected(false, false);
    NxCamp::NxCampaign* campaign = getCampaign(-1);
    if (campaign == nullptr)
        return;
    // Disarming and confirming are one step here, so the same arming cannot serve a second Enter.
    if (clearDeleteStatus()) {
        m_campaignReader->startRemoving(campaign->directory());
        return;
    }
    // One that ended in error opens too: its records are on the card up to the end.
    m_extractor->flushData();
    if (m_contextMgr != nullptr)
        m_contextMgr->appendToHistory(this, QVariant::fromValue(NxTrendSubMode::RecordData), 0, false);
    m_subMode = NxTrendSubMode::RecordData;
    m_recordDataPage->reset();
    // getCampaign(-1) returned a campaign above, which proves the selection lies within the list.
    // The campaign's data is flushed before the parsing that fills it again.
    m_campaignReader->flushCampaignData(m_recordList.at(m_selectedRecord - 1));
    m_readingFinished = false;
    m_campaignReader->startParsing(campaign->directory(), 2, false, false, true);
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
    updateRecordData();
}

void NxContextTrend::recordListUpDown(bool up)
{
    if (!up) {
        if (removeWarning(tc_c_trendDeleteWritten))
            emit newWarnings();
    }
    stepRecordListRow(up, ROWS_PER_PAGE, [this] { updateRecordList(true); });
}

// Keys count from 1 and button highlights from 0, so key 7 lights button 6. The press lights the
// button and cancels what was pending, while the release carries out the action; key 7 differs in
// that its press toggles the deletion.
void NxContextTrend::recordListSoftKey(int key, bool pressed)
{
    switch (key) {
    case 1:
    case 2:
        if (pressed) {
            emit newMenuButtonHighlighting(uint8_t(key - 1), true);
            clearDeleteStatus();
            emitNewWarningsIf(clearWarnings());
        } else {
            // Lit on the press, out on the release: also with a single page to turn.
            emit newMenuButtonHighlighting(uint8_t(key - 1), false);
            if (m_recordListPage->count() > 1) {
                if (key == 1)
                    m_recordListPage->previous();
                else
                    m_recordListPage->next();
                // With no row selected, updateRecordListSelection picks the first row of the new
                // page.
                m_selectedRecord = 0;
                updateRecordList(true);
            }
        }
        break;
    case 6:
        if (pressed) {
            emit newMenuButtonHighlighting(4, false);
            emit newMenuButtonHighlighting(5, true);
            clearDeleteStatus();
            emitNewWarningsIf(clearWarnings());
        } else if (!m_scheduleDisplay) {
            // The schedule is not to be displayed: the warning is raised, and the highlight goes
            // back from button 5 to button 4, undoing what the press did.
            addWarning(tc_c_trendScheduleHidden);
            emit newWarnings();
            emit newMenuButtonHighlighting(5, false);
            emit newMenuButtonHighlighting(4, true);
        } else {
            enterSubMode(NxTrendSubMode::Schedule);
            stopCampaignScan();
            if (m_contextMgr != nullptr)
                m_contextMgr->sendNewDisplay();
            updateRecordingStatus(m_recordingStatus);
            emit newMenuButtons();
        }
        break;
    case 7:
        if (m_selectedRecord == 0)
            break;
        if (pressed) {
            // A second press disarms the deletion again.
            m_deleteSelected = !m_deleteSelected;
            emit newMenuButtonHighlighting(6, true);
        } else {
            emit newMenuButtonHighlighting(6, false);
            NxCamp::NxCampaign* campaign = getCampaign(-1);
            // A campaign being written is not offered for deletion: the request is disarmed and
            // the warning raised.
            if (m_deleteSelected && campaign != nullptr && isThisFileBeingWritten(campaign->directory())) {
                m_deleteSelected = false;
                addWarning(tc_c_trendDeleteWritten);
                emit newWarnings();
            } else {
                // Nothing is removed yet. This only announces whether a deletion is armed, and the
                // removal waits for Enter in recordListEnter.
                emit deleteRequested(m_deleteSelected);
            }
        }
        break;
    default:
        break;
    }
}

// ---- record data ----

void NxContextTrend::updateRecordData()
{
    if (currentStepSubMode() != NxTrendSubMode::RecordData)
        return;
    // The measure list comes first because the page range is worked out from its size.
    updateRecordDataMeasures();
    updateRecordDataPageRange();
    checkWarnings(NxKeyboard::NxKey(32), true);
    emit newRecordData(false);
    emit newMenuButtons();
}

// The list holds 0 to count - 1, so its size is what matters to the paging. It is emptied before
// the selection is tested, and a selection outside the list therefore leaves no measures behind.
void NxContextTrend::updateRecordDataMeasures()
{
    m_measureList.clear();
    if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size())
        return;
    const int count = m_campaignReader->getCampaignDataCount(m_recordList.at(m_selectedRecord - 1));
    for (int i = 0; i < count; ++i)
        m_measureList.append(i);
}

void NxContextTrend::updateRecordDataPageRange()
{
    if (m_measureList.size() > tc_c_trendMeasureKeys)
        m_recordDataPage->setLast(uint16_t((m_measureList.size() - 1) / ROWS_PER_PAGE + 1));
    else
        m_recordDataPage->reset();
    emit newRecordDataSubPage();
}

bool NxContextTrend::recordDataHasPages() const
{
    return m_recordDataPage->count() > 1;
}

// Turns a key counted from 0 into a measure of the selected campaign, or null when the key has
// none. Without pages the key is the measure index. With pages, keys 0 and 1 are kept for turning
// them, and the rest are shifted by the page.
NxCamp::NxMeasureStruct* NxContextTrend::getMeasureFromButton(signed char key)
{
    if (currentStepSubMode() != NxTrendSubMode::RecordData)
        return nullptr;
    if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size() || m_recordDataPage->count() == 0)
        return nullptr;
    const int campaign = m_recordList.at(m_selectedRecord - 1);
    const int count = m_campaignReader->getCampaignDataCount(campaign);
    if (count <= 0)
        return nullptr;
    int index = key;
    if (recordDataHasPages()) {
        if (key < 2)
            return nullptr;
        // If ROWS_PER_PAGE were 6, key 2 on page 1 would give 2 + 6 - 8 = 0, and key 7 on page 2
        // would give 7 + 12 - 8 = 11.
        index = key + ROWS_PER_PAGE * int(m_recordDataPage->current()) - tc_c_trendMeasureKeys;
    }
    if (index < 0 || index >= count)
        return nullptr;
    return getCampaignData(campaign, index);
}

void NxContextTrend::recordDataSoftKey(int key, bool pressed)
{
    const signed char index = static_cast<signed char>(key - 1);
    if (recordDataHasPages() && index < 2) {
        // A page turns on the release only, so one stroke moves one page.
        if (pressed)
            return;
        if (index == 0)
            m_recordDataPage->previous();
        else
            m_recordDataPage->next();
        updateRecordDataPageRange();
        emit newMenuButtons();
        return;
    }
    NxCamp::NxMeasureStruct* chosen = getMeasureFromButton(index);
    // A measure does not open while the reader is still parsing, since its data may be incomplete.
    if (chosen == nullptr || m_campaignReader->isParsing() || isWarningPresent(tc_c_trendDataError))
        return;
    if (pressed) {
        emit newMenuButtonHighlighting(uint8_t(index), true);
        return;
    }
    // The structure is copied, so m_measure does not depend on the reader's pointer staying valid.
    m_measure = *chosen;
    emit newMenuButtonHighlighting(uint8_t(index), false);
    if (m_contextMgr != nullptr)
        m_contextMgr->appendToHistory(this, QVariant::fromValue(NxTrendSubMode::RecordCurve), 0, false);
    m_subMode = NxTrendSubMode::RecordCurve;
    updateOnMeasureLoad();
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
    if (NxCamp::NxCampaignTrend* campaign = selectedTrend())
        updateFilterMap(campaign->distributionSystem());
}

// ---- events of the running recording ----

void NxContextTrend::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    if (event == nullptr || event->mode() != Nx::NxMode(12) || event->subMode() != Nx::NxSubMode(1))
        return;
    const QString path = event->name();
    if (path.contains(QStringLiteral("Monitoring")))
        return;
    bool fresh = addWrittenFiles(path);
    // While a curve is on screen, a .trd~ path passes even if addWrittenFiles returned false for
    // it, so repeated reports of that file still reach the reader.
    if (currentStepSubMode() == NxTrendSubMode::RecordCurve && path.endsWith(QStringLiteral(".trd~")))
        fresh = true;
    if (!fresh)
        return;
    if (event->first() == 4) {
        m_campaignReader->onNewDirDiscover(path);
    } else if (event->first() == 8) {
        m_campaignReader->onNewFileDiscover(path);
        m_campaignReader->onNewJsonFileReading(path);
        m_campaignReader->onNewBinaryFileReading(path);
        // The finish is passed on only when the extractor is idle; one still at work holds it back
        // for this event.
        if (m_extractor->status(false) == NxCamp::NxCampaignExtractor::Idle)
            m_campaignReader->onParsingFinished(path);
    }
}

// Any parser status but 3 only refreshes the warning. Status 3 marks the reading as finished, so
// the list is usable again, and leaves the record data as a release of the Back key would.
void NxContextTrend::manageParserError()
{
    if (m_campaignParser->status(true) != 3) {
        updateWarning();
        return;
    }
    m_readingFinished = true;
    if (currentStepSubMode() == NxTrendSubMode::RecordData)
        manageBackKeyReleased();
}

} // namespace NxCtx
