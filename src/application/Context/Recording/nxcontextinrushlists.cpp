// The inrush context's record list, capture list and schedule: scans, pages, selection,
// deletion, navigation and the keys that drive them.
#include "Context/Recording/nxcontextinrush.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/nxcampaignparser.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxheldschedule.h"
#include "Context/nxcontextmgr.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <algorithm>

namespace NxCtx {

namespace {

using InrushLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

// Shown unless its RMS file is still to be read while its waveforms are known; one whose
// RMS file the reader refused is shown too.
bool inrushCaptureDisplayable(NxCamp::NxCampaignInrush* campaign, short index)
{
    using namespace NxCamp::NxCaptureStatus;
    const uint16_t status = campaign->captureStatus(index);
    // A capture with neither flag set is listed too. WaveKnown alone hides it until the RMS
    // reading is marked failed, while RmsKnown is enough by itself. The failure lookup comes last,
    // so it runs for captures that have WaveKnown alone.
    return (status & (RmsKnown | WaveKnown)) == 0 || (status & RmsKnown) != 0 ||
           campaign->captureReading(index, NxCamp::INRUSH_DATA_RMS).failed();
}

} // namespace

// ---- Scans and pages -------------------------------------------------------------------

void NxContextInrush::startCampaignScan(bool flush)
{
    // The current sub-mode decides what is scanned, so a caller has to switch screens before
    // calling this. The schedule and the curves scan nothing.
    switch (currentSubMode()) {
    case NxInrushSubMode::RecordList: {
        int model = 0;
        {
            // The configuration accessor lives in this block alone, so it is released before the
            // parser is started below.
            auto configuration = InrushLive::get();
            model = int(configuration->ssi(false)->instrumentModel());
        }
        // The model number is written in hexadecimal: 26 would give "/1a/Inrush".
        const QString root = QStringLiteral("/%1/Inrush").arg(model, 0, 16);
        // Until manageReadData reports the scan, recordListKey ignores the up and down keys,
        // because it tests this flag.
        m_listReady = false;
        // A flushed reader renumbers its campaigns: the page is built again from the new list.
        if (flush)
            m_recordList.clear();
        m_campaignReader->startParsing(root, 2, flush, true, false);
        break;
    }
    case NxInrushSubMode::CaptureList:
    case NxInrushSubMode::CaptureData:
        // Captures are searched in the selected campaign's own directory. The caller's flush
        // request is not passed on here, and with no campaign selected no scan starts.
        if (NxCamp::NxCampaignInrush* campaign = currentCampaign())
            m_campaignReader->startParsing(campaign->directory(), 2, false, true, true);
        break;
    default:
        break;
    }
}

void NxContextInrush::updateRecordList()
{
    // The order matters: the range settles the current page and filter slot, the displayed list is
    // cut from that page, and the selection is then clamped to the size of that list. Run in
    // another order, a step would work from the previous page or list.
    updateRecordListPageRange();
    updateRecordListDisplayed();
    updateRecordListSelection();
}

void NxContextInrush::updateRecordListPageRange()
{
    // Both capture screens page through the selected campaign's captures; the other screens page
    // through the reader's campaigns.
    if (currentSubMode() == NxInrushSubMode::CaptureList || currentSubMode() == NxInrushSubMode::CaptureData) {
        NxCamp::NxCampaignInrush* campaign = currentCampaign();
        if (campaign == nullptr)
            return;
        // Slot 0 stands for all channels together, and slots 1 to 3 hold the channels that have
        // captures, packed without gaps. Captures on channels 1 and 3 give {FILTER_2A, FILTER_A1,
        // FILTER_A3, -1}. The key handling relies on this packing to find the last slot in use.
        m_captureFilterItems.fill(-1);
        int filled = 0;
        const Nx::FilterMode modes[3] = {Nx::FILTER_A1, Nx::FILTER_A2, Nx::FILTER_A3};
        for (int channel = 1; channel <= 3; ++channel)
            if (campaign->captureCount(NxConf::CurrentFilter(channel), true) > 0)
                m_captureFilterItems[++filled] = int16_t(modes[channel - 1]);
        // A choice of filter makes sense from two channels up. With one channel or none, slot 0 is
        // emptied and the status becomes -1. A status of 0 or 1 is kept when there is a choice, so
        // rebuilding the page does not take the focus away from the filter.
        if (filled >= 2) {
            m_captureFilterItems[0] = int16_t(filled == 2 ? Nx::FILTER_2A : Nx::FILTER_3A);
            if (m_captureFilterStatus == -1)
                m_captureFilterStatus = 0;
        } else {
            m_captureFilterItems[0] = -1;
            m_captureFilterStatus = -1;
        }
        // The slot chosen earlier may have been emptied by the refill above. This has to be
        // settled before the next count, which goes through triggerChannelFilter and so reads the
        // selected slot.
        if (m_secondFilterSelected < 0 || m_secondFilterSelected > 3 ||
            m_captureFilterItems[m_secondFilterSelected] == -1)
            m_secondFilterSelected = 0;
        const int n = campaign->captureCount(NxConf::CurrentFilter(triggerChannelFilter()), false);
        if (n == 0) {
            m_captureListPage.reset();
        } else {
            // Rounds the page count up. If a page held 10 rows, 20 captures would give (20 - 1) /
            // 10 + 1 = 2 pages and 21 would give 3. Zero is handled apart, because this formula
            // would still answer one page for it.
            m_captureListPage.setLast(uint16_t((n - 1) / RECORDS_PER_PAGE + 1));
            m_captureListPage.update();
        }
        emit newRecordListSubPage();
        return;
    }
    // Invalid campaigns are left out of the page count, just as updateRecordListDisplayed skips
    // them when it fills a page.
    const int valid = m_campaignReader->getCampaignValidCount();
    if (valid == 0) {
        m_recordListPage->reset();
    } else {
        m_recordListPage->setLast(uint16_t((valid - 1) / RECORDS_PER_PAGE + 1));
        m_recordListPage->update();
    }
    emit newRecordListSubPage();
}

int NxContextInrush::triggerChannelFilter() const
{
    // Turns the selected slot into the channel to filter on. The combined entries FILTER_2A and
    // FILTER_3A, an empty slot and an index out of range all end in the default case, which means
    // no filtering by channel.
    const int index = m_secondFilterSelected;
    const int item = index >= 0 && index < 4 ? m_captureFilterItems[index] : -1;
    switch (item) {
    case Nx::FILTER_A1:
        return NxConf::CURRENT_FILTER_A1;
    case Nx::FILTER_A2:
        return NxConf::CURRENT_FILTER_A2;
    case Nx::FILTER_A3:
        return NxConf::CURRENT_FILTER_A3;
    default:
        return NxConf::CURRENT_FILTER_AN;
    }
}

void NxContextInrush::updateRecordListDisplayed()
{
    // Rebuilds the visible page from nothing. The capture list receives capture numbers, whereas
    // the record list receives indexes into the reader, so the two must not be looked up in the
    // same way.
    if (currentSubMode() == NxInrushSubMode::CaptureList || currentSubMode() == NxInrushSubMode::CaptureData) {
        NxCamp::NxCampaignInrush* campaign = currentCampaign();
        if (campaign == nullptr)
            return;
        // Counted over all channels, so zero means that the campaign has no capture, not that the
        // current filter hides them.
        m_captureCount = uint16_t(campaign->captureCount(NxConf::CURRENT_FILTER_AN, true));
        m_captureList.clear();
        if (m_captureCount == 0) {
            m_selectedCapture = 0;
            return;
        }
        // The list is already cleared at this point, so an invalid campaign shows an empty page
        // rather than rows left from the previous one.
        if (!campaign->valid())
            return;
        const int channel = triggerChannelFilter();
        // Bounds are 1-based positions among the captures that pass the tests, not indexes into
        // the campaign. With 10 rows to a page, page 2 would keep the 11th to the 20th.
        const int first = (m_captureListPage.current() - 1) * RECORDS_PER_PAGE + 1;
        const int last = m_captureListPage.current() * RECORDS_PER_PAGE;
        int kept = 0;
        for (short i = 0; i < campaign->captureListSize(); ++i) {
            if (channel != NxConf::CURRENT_FILTER_AN && campaign->captureChannel(i).value() != channel)
                continue;
            if (!inrushCaptureDisplayable(campaign, i))
                continue;
            // Counted before the page test, so that captures belonging to earlier pages still move
            // the position forward.
            ++kept;
            if (kept >= first && kept <= last)
                m_captureList.append(uint16_t(campaign->getCaptureNumber(i)));
        }
        return;
    }
    m_recordList.clear();
    int valid = 0;
    const int from = (m_recordListPage->current() - 1) * RECORDS_PER_PAGE;
    // The loop stops as soon as the page is full, so campaigns further on are not examined during
    // this pass.
    for (int i = 0; i < m_campaignReader->getCampaignCount() && m_recordList.size() < RECORDS_PER_PAGE; ++i) {
        NxCamp::NxCampaign* campaign = m_campaignReader->getCampaign(i);
        if (campaign == nullptr || !campaign->valid())
            continue;
        // Marked as recording but no longer written here: it ended badly.
        campaign->judgeCutShort(isThisFileBeingWritten(campaign->directory()));
        // Counts valid campaigns while the list stores the reader's index. If campaign 1 of 0, 1
        // and 2 is invalid, the first page holds 0 and 2, and row 2 stands for campaign 2.
        ++valid;
        if (valid > from)
            m_recordList.append(i);
    }
}

void NxContextInrush::updateRecordListSelection()
{
    if (currentSubMode() == NxInrushSubMode::CaptureList || currentSubMode() == NxInrushSubMode::CaptureData) {
        // Selections are 1-based rows of the page, and 0 means that nothing is selected. The empty
        // list needs its own branch, because std::clamp is undefined when the upper bound, here 0,
        // is below the lower one.
        if (m_captureList.isEmpty())
            m_selectedCapture = 0;
        else
            m_selectedCapture = uint8_t(std::clamp<int>(m_selectedCapture, 1, m_captureList.size()));
        emit newRecordSelected();
        return;
    }
    if (m_recordList.isEmpty())
        m_selectedRecord = 0;
    else
        m_selectedRecord = uint8_t(std::clamp<int>(m_selectedRecord, 1, m_recordList.size()));
    // Sent even when the row number is unchanged, since the same row may now show another record.
    emit newRecordSelected();
}

void NxContextInrush::publishCaptureFilterMap()
{
    // Keys are packed from 0, skipping empty slots. With several channels they match the slot
    // indexes. With a single one, slot 0 is empty and the channel takes key 0, which agrees with
    // the selected slot having been reset to 0 by the page range update.
    Nx::NxFilterMap_t map;
    uint8_t key = 0;
    for (int16_t item : m_captureFilterItems)
        if (item != -1)
            map.insert(key++, Nx::FilterMode(item));
    m_filterMap = map;
    emit newFilterMap(map);
    emit newFilterSelected(uint8_t(m_secondFilterSelected));
    emit newMenuButtons();
}

void NxContextInrush::manageReadData(bool ready)
{
    // Handles the end of a scan, and is also called with true by the key handlers to rebuild the
    // record page after a page change, without scanning again.
    switch (currentSubMode()) {
    case NxInrushSubMode::RecordList:
        if (ready) {
            updateRecordList();
            emit newMenuButtons();
        }
        // Set after the page has been rebuilt, so the list is not declared ready while it still
        // holds the old rows.
        m_listReady = ready;
        emit newRecordList(ready);
        checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
        break;
    case NxInrushSubMode::CaptureList:
    case NxInrushSubMode::CaptureData: {
        // While the captures are still being searched, nothing is rebuilt or announced for these
        // screens.
        if (!ready)
            break;
        NxCamp::NxCampaignInrush* campaign = currentCampaign();
        // A capture lacking a file is left out by the extractor; the others are read.
        if (campaign != nullptr &&
            (campaign->getError() == 0 || campaign->getError() == NxCamp::CampaignDataFilesMissing)) {
            m_readingStopped = false;
            // Not ready again until the characteristics are read.
            m_listReady = false;
            m_extractor->manageGetInrushData(campaign, nullptr, -1);
        } else {
            // Not extracted: the list shows the captures the reader found.
            updateRecordList();
            m_listReady = true;
            // Has to follow updateRecordList, which sets the status itself: the list is shown here
            // without a filter choice, even if several channels have captures.
            m_captureFilterStatus = -1;
            emit newCaptureList(true);
            emit newMenuButtons();
        }
        break;
    }
    default:
        break;
    }
}

void NxContextInrush::manageParserError()
{
    // Status 3 raises no warning on any screen. The other values recheck the warnings and refresh
    // the buttons.
    const int status = m_campaignParser->status(true);
    const NxInrushSubMode subMode = currentSubMode();
    if (status == 3) {
        if (subMode == NxInrushSubMode::CaptureList || subMode == NxInrushSubMode::CaptureData) {
            m_listReady = true;
            manageBackKeyReleased();
        }
        return;
    }
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    emit newMenuButtons();
    emit newWarnings();
}

// ---- Navigation ------------------------------------------------------------------------

void NxContextInrush::goToRecordList()
{
    // The sub-mode is set first because startCampaignScan, at the end, looks at it to choose what
    // to scan.
    setSubModeHere(NxInrushSubMode::RecordList);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    // Row 1 is a provisional choice: if the scan finds no valid campaign,
    // updateRecordListSelection brings it back to 0.
    m_selectedRecord = 1;
    m_recordListPage->reset();
    m_deleteSelected = false;
    sendNewDisplay();
    startCampaignScan(false);
}

void NxContextInrush::goToSchedule()
{
    setSubModeHere(NxInrushSubMode::Schedule);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    // Cleared after the check, so warnings kept from the previous screen, or added by that check,
    // do not appear on the schedule. The recording status is applied afterwards, once the display
    // has changed.
    m_warnings.clear();
    m_deleteSelected = false;
    updateCurrentFilter();
    sendNewDisplay();
    updateRecordingStatus(m_recordingStatus);
}

void NxContextInrush::openCaptureList()
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    // One that ended in error opens too: its captures are on the card up to the end.
    if (campaign == nullptr)
        return;
    appendStep(NxInrushSubMode::CaptureList);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    // The old captures are dropped and the page reset before the new scan, so that rows of another
    // campaign cannot be selected while this one is being read.
    m_listReady = false;
    m_captureList.clear();
    m_captureListPage.reset();
    m_campaignReader->startParsing(campaign->directory(), 2, false, true, true);
    // Starts from the combined filter with no row selected. The page range update later turns the
    // status to -1 if fewer than two channels have captures, and the selection update raises the
    // row to 1 once the list has entries.
    m_captureFilterStatus = 0;
    m_selectedCapture = 0;
    m_secondFilterSelected = 0;
    m_warnings.clear();
    sendNewDisplay();
}

void NxContextInrush::openCaptureData()
{
    appendStep(NxInrushSubMode::CaptureData);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    m_graphicMode = RMS_MODE;
    m_warnings.clear();
    sendNewDisplay();
}

// ---- Record and capture lists ----------------------------------------------------------

void NxContextInrush::recordListKey(bool down)
{
    // Keys are ignored while the list is being read, so a row cannot be moved through a page that
    // is about to be replaced. The campaign is kept to compare its state with that of the new
    // selection.
    NxCamp::NxCampaign* before = getCampaign(-1);
    if (before == nullptr || !m_listReady || m_selectedRecord == 0)
        return;
    const int size = m_recordList.size();
    const bool several = m_recordListPage->last() > 1;
    if (down) {
        // Past the last row the selection returns to row 1, on the next page if there are several
        // and on the same page otherwise.
        if (m_selectedRecord >= size) {
            m_selectedRecord = 1;
            if (several) {
                m_recordListPage->next();
                manageReadData(true);
            }
        } else {
            ++m_selectedRecord;
        }
    } else {
        if (m_selectedRecord <= 1) {
            if (!several) {
                m_selectedRecord = uint8_t(size);
            } else {
                m_recordListPage->previous();
                // The row is set to the bottom of a full page before the rebuild, which clamps it
                // to the rows really there. If a page could hold 10 and this one had 3, row 10
                // would become 3.
                m_selectedRecord = RECORDS_PER_PAGE;
                manageReadData(true);
            }
        } else {
            --m_selectedRecord;
        }
    }
    emit newRecordSelected();
    NxCamp::NxCampaign* after = getCampaign(-1);
    // The menu buttons are refreshed when the two campaigns differ in state, not at each key.
    if (after == nullptr || after->state() != before->state())
        emit newMenuButtons();
}

void NxContextInrush::captureListKey(bool down)
{
    // With status 1 the keys move through the filter slots instead of the captures. Otherwise they
    // move the selected row.
    if (m_captureFilterStatus == 1) {
        if (down) {
            // Goes to the next slot and returns to 0 after the last one in use. With {FILTER_2A,
            // FILTER_A1, FILTER_A3, -1} the selection runs 0, 1, 2, 0. The test on 3 comes first
            // so that slot 4 is not read.
            m_secondFilterSelected =
                (m_secondFilterSelected >= 3 || m_captureFilterItems[m_secondFilterSelected + 1] == -1)
                    ? 0
                    : int8_t(m_secondFilterSelected + 1);
        } else {
            // Going up from slot 0 reaches the last slot in use: 3 when three channels have
            // captures, 2 when two have. The case of a single channel is not covered by this
            // choice, which relies on the filter being offered from two channels up.
            m_secondFilterSelected = m_secondFilterSelected > 0 ? int8_t(m_secondFilterSelected - 1)
                                                                : int8_t(m_captureFilterItems[3] != -1 ? 3 : 2);
        }
        // Another filter can leave fewer pages, so the row and page go back to the first before
        // the list is rebuilt.
        m_selectedCapture = 1;
        m_captureListPage.setCurrent(1);
        manageExtractedData();
        if (down)
            emit filterDownSelected(false);
        else
            emit filterUpSelected(false);
        emit newFilterSelected(uint8_t(m_secondFilterSelected));
        return;
    }
    if (m_selectedCapture == 0)
        return;
    // On a single page the selection stops at either end, unlike the record list, which wraps
    // around.
    const bool several = m_captureListPage.count() >= 2 && m_captureListPage.last() >= 2;
    if (down) {
        if (m_selectedCapture >= m_captureList.size()) {
            if (several) {
                m_captureListPage.next();
                m_selectedCapture = 1;
                manageExtractedData();
            }
        } else {
            ++m_selectedCapture;
            emit newRecordSelected();
        }
    } else {
        if (m_selectedCapture <= 1) {
            if (several) {
                m_captureListPage.previous();
                m_selectedCapture = RECORDS_PER_PAGE;
                manageExtractedData();
            }
        } else {
            --m_selectedCapture;
            emit newRecordSelected();
        }
    }
    emit newMenuButtons();
}

short NxContextInrush::captureId() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign == nullptr)
        return -1;
    // Returns -1 when no campaign or no listed row is selected. The row is 1-based, hence the - 1
    // below, and the capture number found there is converted into the campaign's own index, which
    // the status and channel calls expect.
    if (m_selectedCapture == 0 || m_selectedCapture > m_captureList.size())
        return -1;
    return campaign->captureId(short(m_captureList.at(m_selectedCapture - 1)));
}

bool NxContextInrush::captureStatus() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return false;
    const uint16_t status = campaign->captureStatus(id);
    // True when neither the RMS nor the waveform flag is set. False also covers having no capture
    // selected, so a caller that must tell the two apart has to look at captureId.
    return (status & (NxCamp::NxCaptureStatus::RmsKnown | NxCamp::NxCaptureStatus::WaveKnown)) == 0;
}

int NxContextInrush::triggerChannel() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    // Zero stands for no selected capture, whereas captureId uses -1 for the same case.
    if (campaign == nullptr || id < 0)
        return 0;
    return campaign->captureChannel(id).value();
}

NxConf::NxDistributionSystem NxContextInrush::distribution() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    return campaign != nullptr ? campaign->distributionSystem()
                               : NxConf::NxDistributionSystem(NxConf::DistributionSystem(1));
}

NxConf::NxConfSensorsRatios const* NxContextInrush::sensorsRatios() const
{
    // The caller gets a pointer into what the campaign exposes and does not own it. It is null
    // when no campaign is selected.
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    return campaign != nullptr ? &campaign->sensorsRatios() : nullptr;
}

bool NxContextInrush::waveform() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    return campaign != nullptr && campaign->waveformRecorded();
}

// ---- Deletion --------------------------------------------------------------------------

void NxContextInrush::releaseDeleteKey()
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign == nullptr)
        return;
    // Pressing the key has already toggled the flag, so this acts on the new state: true asks for
    // confirmation and false withdraws the request. A campaign still being written refuses the
    // request, and the flag is dropped so that Enter does not confirm it.
    if (m_deleteSelected && isThisFileBeingWritten(campaign->directory())) {
        m_deleteSelected = false;
        addWarning(WARNING_BEING_WRITTEN);
        emit newWarnings();
        return;
    }
    emit deleteRequested(m_deleteSelected);
}

void NxContextInrush::confirmDeletion()
{
    // The request is withdrawn before any test below, so each early return leaves the screen
    // without a pending deletion. Highlight 6 is that of soft key 7, as buttons are numbered from
    // 0.
    m_deleteSelected = false;
    emit deleteRequested(false);
    emit newMenuButtonHighlighting(6, false);
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign == nullptr)
        return;
    // The record list removes the whole campaign directory, while the capture list removes one
    // capture folder inside it.
    if (currentSubMode() == NxInrushSubMode::RecordList) {
        m_campaignReader->startRemoving(campaign->directory());
        return;
    }
    // A capture is not removed while the extractor is busy with the campaign, nor when the
    // selected row no longer exists in the list.
    if (m_extractor->status(false) != 0 || m_selectedCapture == 0 || m_selectedCapture > m_captureList.size())
        return;
    // The capture's own folder, also when its RMS file was never written.
    const QString folder = campaign->directory() +
                           QStringLiteral("/%1").arg(m_captureList.at(m_selectedCapture - 1), 4, 10, QLatin1Char('0'));
    // The number is padded to four digits: capture 7 is removed from "/0007" under the campaign
    // directory.
    m_campaignReader->startRemoving(folder);
}

// ---- Schedule --------------------------------------------------------------------------

void NxContextInrush::moveScheduleRow(bool down)
{
    // Indexed by the current row number, so both tables have to follow any change to the row
    // constants. ROW_COUNT is a target in neither of them, so these keys do not land on it, though
    // a touch can.
    static const uint8_t nextDown[6] = {ROW_START, ROW_STOP, ROW_WAVEFORM, ROW_WAVEFORM, ROW_NAME, ROW_START};
    static const uint8_t nextUp[6] = {ROW_START, ROW_NAME, ROW_START, ROW_STOP, ROW_STOP, ROW_WAVEFORM};
    // A row beyond the last one is brought back to ROW_START, which also keeps the index inside
    // the six entries.
    const uint8_t row = m_selectedObjRow <= ROW_NAME ? m_selectedObjRow : ROW_START;
    m_selectedObjRow = down ? nextDown[row] : nextUp[row];
    emit newObjectSelected(0, 0);
}

void NxContextInrush::toggleEdition()
{
    // The waveform row has no value to edit: the left and right keys switch it directly in
    // leftRightReleased.
    if (m_selectedObjRow == ROW_WAVEFORM || m_selectedObjRow < ROW_START || m_selectedObjRow > ROW_NAME)
        return;
    // Remembered so that newStopProgrammed goes out last, once edition mode is off and the screen
    // has been told. The value is stored or loaded before the mode is flipped.
    bool stopStored = false;
    if (m_editionMode)
        stopStored = leaveEdition();
    else
        enterEdition();
    m_editionMode = !m_editionMode;
    emit editionModeSelected(m_editionMode, true);
    emit newMenuButtons();
    if (stopStored)
        emit newStopProgrammed();
}

void NxContextInrush::enterEdition()
{
    auto configuration = InrushLive::get();
    // The argument is false here as the programme is just read; the methods that change it pass
    // true.
    NxConf::NxConfProgInrush* programme = configuration->progInrush(false);
    NxConf::NxConfDateTime* settings = configuration->dateTime(false);
    const NxTools::NxDateTimeZone zone(settings->timeZone(), settings->daylightSavingTime());
    QDateTime utc;
    switch (m_selectedObjRow) {
    case ROW_START:
        // Dates are stored in UTC and edited in local time. In a zone one hour ahead, a stored
        // 09:00 is offered as 10:00, and editedUtc makes the opposite conversion on the way out.
        programme->getStart().getQDateTime(utc, Nx::UTC_ZONE_LABEL, false);
        m_popUpValue->setDateTime(zone.utcToLocal(utc.toUTC()), settings->dateFormat(), settings->timeFormat());
        break;
    case ROW_STOP:
        programme->getStopProgrammed().getQDateTime(utc, Nx::UTC_ZONE_LABEL, false);
        m_popUpValue->setDateTime(zone.utcToLocal(utc.toUTC()), settings->dateFormat(), settings->timeFormat());
        break;
    case ROW_COUNT:
        m_popUpValue->setNumber(programme->getCount(), 1, 1000, QString());
        break;
    case ROW_NAME:
        m_popUpValue->setStringCampaign(programme->getName(), 8);
        break;
    default:
        break;
    }
}

QDateTime NxContextInrush::editedUtc() const
{
    QString label;
    bool daylight = false;
    {
        // The zone settings are copied out so that the accessor is gone before the conversion, and
        // before leaveEdition takes one of its own.
        auto configuration = InrushLive::get();
        label = configuration->dateTime(false)->timeZone();
        daylight = configuration->dateTime(false)->daylightSavingTime();
    }
    // In UTC; invalid when the typed time does not exist, even an hour earlier.
    return NxTools::NxDateTimeZone(label, daylight).typedLocalToUtc(m_popUpValue->getDateTime());
}

bool NxContextInrush::leaveEdition()
{
    // Stores the value typed in the pop-up, and can return true for the stop row alone, where
    // toggleEdition uses the answer to announce the new end. A date that cannot be converted
    // leaves the programme as it was.
    switch (m_selectedObjRow) {
    case ROW_START: {
        QDateTime start = editedUtc();
        if (!start.isValid())
            return false;
        // One reading of the clock serves both checks, so the start and the whole programme are
        // judged against the same instant.
        const QDateTime now = nowUtc();
        // The start is passed by address, so what gets stored below is the value as this check
        // leaves it.
        checkDateTime(&start, nullptr, PROGRAMME_PERIOD_MS, 0, true, now);
        auto configuration = InrushLive::get();
        NxConf::NxConfProgInrush* programme = configuration->progInrush(true);
        programme->setStart(Nx::NxAdvancedTimeSpec(start));
        m_dateTimeCheck = checkDateTime(programme, now);
        return false;
    }
    case ROW_STOP: {
        QDateTime stop = editedUtc();
        if (!stop.isValid())
            return false;
        return storeProgrammedEnd(Nx::NxAdvancedTimeSpec(stop));
    }
    case ROW_COUNT: {
        // The count is capped before it is narrowed to 16 bits. Without this, 65537 would wrap to
        // 1 and pass as a valid count; capped at 65535, it is still refused.
        const unsigned int count = m_popUpValue->getNumber();
        auto configuration = InrushLive::get();
        // The setting itself refuses a count outside 1 to 1000.
        configuration->progInrush(true)->setCount(static_cast<unsigned short>(std::min(count, 65535u)));
        return false;
    }
    default:
        // The campaign name is stored by the schedule screen when edition ends.
        return false;
    }
}

bool NxContextInrush::storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark)
{
    // The lambda tells the shared routine which programme to work on, and the mark flag is handed
    // through to it. The result goes back through leaveEdition to decide on the announcement.
    return storeEndAhead(
        heldStatus(&NxContextStateMachines::inrushState, m_recordingStatus),
        [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progInrush(m); }, end, nowUtc(), mark);
}

int NxContextInrush::moveHeldSchedule(QJsonObject const& document)
{
    return heldScheduleRequest(*this, &Root::progInrush, &NxContextStateMachines::inrushState, "inrush", document,
                               nowUtc());
}

// ---- Keys ------------------------------------------------------------------------------

void NxContextInrush::manageUpKeyPressed() { upDownPressed(true); }
void NxContextInrush::manageDownKeyPressed() { upDownPressed(false); }
void NxContextInrush::manageUpKeyReleased() { upDownReleased(true); }
void NxContextInrush::manageDownKeyReleased() { upDownReleased(false); }

void NxContextInrush::upDownPressed(bool up)
{
    // The press handles highlights, warnings and pending deletions. The move itself waits for the
    // release.
    const NxInrushSubMode subMode = currentSubMode();
    switch (subMode) {
    case NxInrushSubMode::Schedule:
        if (m_editionMode)
            emitUpDownSelected(up, true);
        else if (m_recordingStatus == RECORDING_IDLE)
            clearWarningList();
        break;
    case NxInrushSubMode::Curves:
        cancelDeletion();
        emitFilterUpDownSelected(up, true);
        break;
    case NxInrushSubMode::RecordList:
    case NxInrushSubMode::CaptureList:
    case NxInrushSubMode::CaptureData:
        cancelDeletion();
        if (filterActivated())
            emitFilterUpDownSelected(up, true);
        break;
    default:
        break;
    }
}

void NxContextInrush::upDownReleased(bool up)
{
    switch (currentSubMode()) {
    case NxInrushSubMode::Schedule:
        // During edition the keys step the pop-up value, except on the name row. Outside edition
        // they move between rows, and just while no recording is programmed or running, as the
        // idle status shows.
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME) {
                stepPopUpValue(up);
                emitUpDownSelected(up, false);
            }
        } else if (m_recordingStatus == RECORDING_IDLE) {
            moveScheduleRow(!up);
        }
        break;
    case NxInrushSubMode::RecordList:
        recordListKey(!up);
        break;
    case NxInrushSubMode::CaptureList:
        captureListKey(!up);
        break;
    case NxInrushSubMode::Curves:
        // An empty map has no filter to step to, so the selection is left alone.
        if (!m_filterMap.isEmpty()) {
            m_filterSelected = steppedFilter(m_filterSelected, m_filterMap.size(), up);
            emit newFilterSelected(uint8_t(m_filterSelected));
        }
        emitFilterUpDownSelected(up, false);
        break;
    default:
        break;
    }
}

void NxContextInrush::manageLeftKeyPressed() { leftRightPressed(false); }
void NxContextInrush::manageRightKeyPressed() { leftRightPressed(true); }
void NxContextInrush::manageLeftKeyReleased() { leftRightReleased(false); }
void NxContextInrush::manageRightKeyReleased() { leftRightReleased(true); }
void NxContextInrush::manageLeftKeyRepeated() { leftRightRepeated(false); }
void NxContextInrush::manageRightKeyRepeated() { leftRightRepeated(true); }

void NxContextInrush::leftRightPressed(bool right)
{
    const NxInrushSubMode subMode = currentSubMode();
    if (subMode == NxInrushSubMode::Curves) {
        // Without measurements, or with the cursor outside the page, there is no entry to look up;
        // the range test protects the index into m_pageTable.
        if (m_measureCount == -1)
            return;
        const int x = int(m_cursor->position());
        if (x < 0 || x >= PAGE_POINTS)
            return;
        // Not past the capture's first or last sample.
        const bool atEnd = right ? isLastSample(m_pageTable[x]) : isFirstSample(m_pageTable[x]);
        if (!atEnd) {
            if (right)
                emit cursorRightSelected(true);
            else
                emit cursorLeftSelected(true);
        }
        return;
    }
    emitLeftRightSelected(right, true);
}

void NxContextInrush::leftRightReleased(bool right)
{
    const NxInrushSubMode subMode = currentSubMode();
    if (subMode == NxInrushSubMode::Curves) {
        // One step per release, against 20 for a key held down in leftRightRepeated. The curves
        // return here and so skip the general left and right signal.
        turnCurvePage(right, 1);
        return;
    }
    if (subMode == NxInrushSubMode::Schedule) {
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME)
                movePopUpCursor(right);
        } else if (m_selectedObjRow == ROW_WAVEFORM && m_recordingStatus == RECORDING_IDLE) {
            // The setting is inverted in place, without entering edition, and just in the idle
            // state so that a recording keeps the choice it was started with.
            auto configuration = InrushLive::get();
            NxConf::NxConfProgInrush* programme = configuration->progInrush(true);
            programme->setWaveform(!programme->waveform());
        }
    }
    emitLeftRightSelected(right, false);
}

void NxContextInrush::leftRightRepeated(bool right)
{
    // Held keys can come faster than pages are read, so a repeat is dropped while the extractor is
    // busy.
    if (currentSubMode() == NxInrushSubMode::Curves && m_extractor->status(false) == 0)
        turnCurvePage(right, 20);
}

void NxContextInrush::turnCurvePage(bool next, int n)
{
    if (next)
        nextPage(n);
    else
        previousPage(n);
}

void NxContextInrush::manageEnterKeyPressed()
{
    emit enterKeySelected(true, false);
    clearWarningList();
}

void NxContextInrush::manageEnterKeyReleased()
{
    emit enterKeySelected(false, false);
    const NxInrushSubMode subMode = currentSubMode();
    switch (subMode) {
    case NxInrushSubMode::Schedule:
        toggleEdition();
        break;
    case NxInrushSubMode::RecordList:
        // Enter confirms a pending deletion before anything else, so the selected record is not
        // opened at the same time.
        if (m_deleteSelected)
            confirmDeletion();
        else if (m_selectedRecord != 0)
            openCaptureList();
        break;
    case NxInrushSubMode::CaptureList:
        // A capture opens once the extractor is idle, whereas a campaign in the record list does
        // not wait for it.
        if (m_deleteSelected)
            confirmDeletion();
        else if (m_selectedCapture != 0 && m_extractor->status(false) == 0)
            openCaptureData();
        break;
    default:
        break;
    }
}

void NxContextInrush::manageBackKeyPressed()
{
    // During edition the key belongs to the pop-up, so warnings and any pending deletion are left
    // untouched.
    if (m_editionMode) {
        emit backKeySelected(true, false);
        return;
    }
    clearWarningList();
    // The deletion is cancelled on the screen; the flag stays for the release, so that the
    // manager does not go back meanwhile.
    if (m_deleteSelected) {
        emit newMenuButtonHighlighting(6, false);
        emit deleteRequested(false);
    }
    if (currentSubMode() == NxInrushSubMode::Curves)
        checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
}

void NxContextInrush::manageBackKeyReleased()
{
    // This release ends the cancelled deletion and does nothing more, so one key stroke does not
    // also leave edition.
    if (m_deleteSelected) {
        m_deleteSelected = false;
        return;
    }
    if (m_editionMode) {
        emit backKeySelected(false, false);
        // Edition ends without calling leaveEdition, so the value typed in the pop-up is dropped
        // and the programme keeps its former one.
        m_editionMode = false;
        emit editionModeSelected(false, false);
        emit newMenuButtons();
    }
}

void NxContextInrush::manageObjectPressed(uint8_t row, uint8_t column)
{
    switch (currentSubMode()) {
    case NxInrushSubMode::RecordList:
        // Rows are 1-based. A touch below the last filled row, or on the row already selected,
        // changes nothing but still cancels a pending deletion after the switch.
        if (row != m_selectedRecord && row >= 1 && row <= m_recordList.size()) {
            m_selectedRecord = row;
            emit newRecordSelected();
            emit newMenuButtons();
        }
        break;
    case NxInrushSubMode::CaptureList:
        if (row != m_selectedCapture && row >= 1 && row <= m_captureList.size()) {
            m_selectedCapture = row;
            emit newRecordSelected();
        }
        break;
    case NxInrushSubMode::Schedule:
        // Rows can be chosen while idle and outside edition, since leaveEdition stores the value
        // according to the selected row. Changing the row midway would send it to another setting.
        if (m_recordingStatus == RECORDING_IDLE && !m_editionMode && row != m_selectedObjRow && row >= ROW_START &&
            row <= ROW_NAME) {
            m_selectedObjRow = row;
            m_selectedObjColumn = column;
            emit newObjectSelected(0, 0);
            clearWarningList();
        }
        return;
    default:
        break;
    }
    cancelDeletion();
}

// ---- Soft keys -------------------------------------------------------------------------

bool NxContextInrush::softKeyActive(int key, NxInrushSubMode subMode) const
{
    // This is asked on the press and again on the release, so it must depend on the current state
    // alone and change nothing.
    const bool idle = m_extractor->status(false) == 0;
    const Nx::FilterMode mode = selectedFilterMode();
    const bool focusVA = mode == Nx::FILTER_ANY || mode == Nx::FILTER_L1 || mode == Nx::FILTER_L2 ||
                         mode == Nx::FILTER_L3 || mode == Nx::FILTER_N;
    const bool nameEdition = m_editionMode && m_selectedObjRow == ROW_NAME;
    switch (subMode) {
    case NxInrushSubMode::Schedule:
        // During edition keys 1 and 8 are off, and keys 2 to 5 serve the name's keyboard. Outside
        // it, keys 3 and 4 have no use, and 2 and 5 take their schedule actions.
        switch (key) {
        case 1:
        case 8:
            return !m_editionMode;
        case 2:
        case 5:
            return !m_editionMode || nameEdition;
        case 3:
        case 4:
            return nameEdition;
        default:
            return false;
        }
    case NxInrushSubMode::RecordList:
        switch (key) {
        case 1:
        case 2:
            return m_recordListPage->last() > 1;
        case 6:
            return !m_editionMode;
        case 7:
            return m_selectedRecord != 0;
        default:
            return false;
        }
    case NxInrushSubMode::CaptureList:
        switch (key) {
        case 1:
        case 2:
            return m_captureListPage.last() > 1;
        case 6:
            return !m_editionMode;
        case 7:
            return m_selectedCapture != 0;
        default:
            return false;
        }
    case NxInrushSubMode::CaptureData:
        // Viewing curves is refused during a recording, and the waveform key also needs a campaign
        // that recorded waveforms.
        if (key == 5)
            return m_recordingStatus <= RECORDING_IDLE;
        if (key == 6)
            return m_recordingStatus <= RECORDING_IDLE && waveform();
        return false;
    case NxInrushSubMode::Curves:
        switch (key) {
        case 1:
        case 2:
            return focusVA || mode == Nx::FILTER_HZ;
        case 3:
        case 4:
            return focusVA;
        case 5:
            // Keys 5 and 6 each offer the mode not currently shown. They and the zoom keys wait
            // for an idle extractor.
            return idle && m_graphicMode == WAVEFORM_MODE;
        case 6:
            return idle && m_graphicMode == RMS_MODE && waveform();
        case 7:
            return idle && zoomOutEnabled();
        case 8:
            return idle && zoomInEnabled();
        default:
            return false;
        }
    default:
        return false;
    }
}

void NxContextInrush::softKeyPressed(int key)
{
    const NxInrushSubMode subMode = currentSubMode();
    // The waveform layout is prepared even when the key stays inactive.
    if (key == 6 && subMode == NxInrushSubMode::CaptureData && m_recordingStatus <= RECORDING_IDLE)
        m_extractor->initFrameBinary(NxTools::NxBinaryFiles::NxMeasurementBinary(1));
    if (!softKeyActive(key, subMode))
        return;
    if (key == 1 || key == 2) {
        clearWarningList();
        cancelDeletion();
    }
    if (key == 7)
        clearWarningList();
    switch (key) {
    case 5:
        if (subMode == NxInrushSubMode::Schedule && !m_editionMode)
            clearWarningList();
        if (subMode == NxInrushSubMode::CaptureData || subMode == NxInrushSubMode::Curves)
            m_extractor->initFrameBinary(NxTools::NxBinaryFiles::NxMeasurementBinary(0));
        break;
    case 6:
        if (subMode == NxInrushSubMode::RecordList || subMode == NxInrushSubMode::CaptureList)
            cancelDeletion();
        if (subMode == NxInrushSubMode::Curves)
            m_extractor->initFrameBinary(NxTools::NxBinaryFiles::NxMeasurementBinary(1));
        break;
    case 7:
        if (subMode == NxInrushSubMode::RecordList || subMode == NxInrushSubMode::CaptureList)
            m_deleteSelected = !m_deleteSelected;
        break;
    case 8:
        if (subMode == NxInrushSubMode::Schedule)
            clearWarningList();
        break;
    default:
        break;
    }
    // The release acts on armed keys alone, so a key that was inactive when pressed does nothing
    // even if it has become active since.
    m_armed[key] = true;
    emit newMenuButtonHighlighting(uint8_t(key - 1), true);
}

void NxContextInrush::softKeyReleased(int key)
{
    if (!m_armed[key])
        return;
    // Disarmed and unlit before the second test, so a key that became inactive meanwhile does not
    // stay armed or highlighted. The test uses the sub-mode at release, which may differ from the
    // one at the press.
    m_armed[key] = false;
    emit newMenuButtonHighlighting(uint8_t(key - 1), false);
    const NxInrushSubMode subMode = currentSubMode();
    if (!softKeyActive(key, subMode))
        return;
    softKeyAction(key, subMode);
}

void NxContextInrush::softKeyAction(int key, NxInrushSubMode subMode)
{
    switch (subMode) {
    case NxInrushSubMode::Schedule:
        switch (key) {
        case 1:
            emit setupShortcutRequest(CONFIG_SUBMODE_INRUSH);
            break;
        case 2:
            // Keys 2 to 5 are passed to the on-screen keyboard while the name is edited. Outside
            // edition, key 2 asks for a quick start and key 5 opens the record list.
            if (m_editionMode) {
                emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_2);
                emit newMenuButtons();
            } else {
                execControlPanelRequest(0, REQUEST_QUICK_START, nullptr);
            }
            break;
        case 3:
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_3);
            emit newMenuButtons();
            break;
        case 4:
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_4);
            break;
        case 5:
            if (m_editionMode)
                emit signalPhysicalKeyboardSoftKey(NxKeyboard::KEY_MENU_5);
            else
                goToRecordList();
            break;
        case 8:
            // The idle state decides which request this key sends, so the same key serves with and
            // without a recording.
            execControlPanelRequest(0, startKeyRequest(m_recordingStatus == RECORDING_IDLE), nullptr);
            break;
        default:
            break;
        }
        break;
    case NxInrushSubMode::RecordList:
        if (key == 1 || key == 2) {
            if (key == 1)
                m_recordListPage->previous();
            else
                m_recordListPage->next();
            // The row is reset before the page is rebuilt from the campaigns already found, which
            // spares a new scan.
            m_selectedRecord = 1;
            manageReadData(true);
        } else if (key == 6) {
            goToSchedule();
        } else if (key == 7) {
            releaseDeleteKey();
        }
        break;
    case NxInrushSubMode::CaptureList:
        if (key == 1 || key == 2) {
            if (key == 1)
                m_captureListPage.previous();
            else
                m_captureListPage.next();
            m_selectedCapture = 1;
            // Captures are rebuilt from the extracted data, not through manageReadData, which
            // would start the extraction again.
            manageExtractedData();
        } else if (key == 6) {
            goToSchedule();
        } else if (key == 7) {
            releaseDeleteKey();
        }
        break;
    case NxInrushSubMode::CaptureData:
    case NxInrushSubMode::Curves:
        // Consecutive key codes are assumed: key 3 becomes KEY_MENU_1 + 2. The capture data screen
        // shares this branch but softKeyActive lets just keys 5 and 6 through there.
        if (key >= 1 && key <= 4 && subMode == NxInrushSubMode::Curves)
            focusOnSignificantMeasure(NxKeyboard::NxKey(NxKeyboard::KEY_MENU_1 + key - 1));
        else if (key == 5)
            openCurves(RMS_MODE);
        else if (key == 6)
            openCurves(WAVEFORM_MODE);
        else if (key == 7) {
            zoomOut();
            emit newGraphicData();
        } else if (key == 8) {
            zoomIn();
            emit newGraphicData();
        }
        break;
    default:
        break;
    }
}

} // namespace NxCtx
