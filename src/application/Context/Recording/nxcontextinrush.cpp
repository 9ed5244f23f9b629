/*
 * Drives the inrush recording pages: the schedule with its start, quick start and stop, and the
 * browsing of recorded campaigns from list to curves. Requests enter through
 * execControlPanelRequest(), which runs the refusal checks, settles the programme's times and
 * calls the recording controller. State machines and configuration report back through slots that
 * refresh cached flags, withdraw outdated warnings and redraw the menu. The constructor makes the
 * lifelong connections; activate() and deactivate() add and drop those needed while the context is
 * in use. The manager's history, when there is a manager, decides which page counts as current.
 */
#include "Context/Recording/nxcontextinrush.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxprogrammekept.h"
#include "Context/Recording/nxstartrefusal.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <algorithm>

namespace NxCtx {

namespace {

using InrushMachines = Nx::NxLocatorMt<NxContextStateMachines>;
using InrushLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Results of execControlPanelRequest(). The non-zero ones leave through refuse(), so by the time a
// caller sees one the warnings, the selection and the menu have already been announced again.
constexpr int INRUSH_RESULT_NO_ERROR = 0;
constexpr int INRUSH_RESULT_PARAMETER_NOT_ALLOWED = 6;
constexpr int INRUSH_RESULT_EXECUTION_ERROR = 22;
constexpr int INRUSH_RESULT_SETTINGS_CONFLICT = 24;

// Programmed-start / quick-start warnings of each refusal.
constexpr short INRUSH_REFUSAL_ALARM[2] = {809, 814};
constexpr short INRUSH_REFUSAL_NOT_ALLOWED[2] = {810, 815};
constexpr short INRUSH_REFUSAL_HOOKUP[2] = {811, 816};
constexpr short INRUSH_REFUSAL_MONITOR[2] = {812, 817};
constexpr short INRUSH_REFUSAL_NO_CARD[2] = {813, 818};
// From here down the quick-start code is below the programmed one (822 and 819), while the pairs
// above grow by five (809 and 814). Index the pair with 0 or 1; one code cannot be worked out from
// the other.
constexpr short INRUSH_REFUSAL_RUNNING[2] = {822, 819};
constexpr short INRUSH_REFUSAL_TRANSIENT[2] = {823, 820};
constexpr short INRUSH_REFUSAL_TREND[2] = {824, 821};

// What each of them says in the log.
const NxRefusalReason tc_c_inrushRefusals[] = {
    {809, "the alarm recording is running", false},   {814, "the alarm recording is running", false},
    {810, "recording not allowed", true},             {815, "recording not allowed", true},
    {811, "the triggering current is not in the hook-up", false}, {816, "the triggering current is not in the hook-up", false},
    {812, "a monitoring session is running", false},  {817, "a monitoring session is running", false},
    {813, "no SD card", false},                       {818, "no SD card", false},
    {822, "the inrush recording is running", false},  {819, "the inrush recording is running", false},
    {823, "the transient recording is running", false}, {820, "the transient recording is running", false},
    {824, "the trend recording is running", false},   {821, "the trend recording is running", false},
};

} // namespace

NxContextInrush::NxContextInrush(NxContextMgr* manager)
    : NxContextRecording(manager, QStringLiteral("Inrush")), NxContextNavigable<NxInrushSubMode>(NxInrushSubMode::None),
      m_logger(NX_LOGGER("NxContextInrush"))
{
    // One entry more than a page has points, which is why the clearing loop below runs up to and
    // including PAGE_POINTS.
    m_pageTable = std::make_unique<NxCamp::NxInrushPagePoint[]>(PAGE_POINTS + 1);
    m_curveParams.firstPayload = m_curveParams.lastPayload = m_curveParams.currentPayload = -1;
    m_curveParams.pointsFilled = m_curveParams.sampleCount = -1;
    m_curveParams.step = m_curveParams.maxStep = -1;
    m_curveParams.cyclesPerPayload = -1;
    m_curveParams.curveKind = -1;
    // A borrowed pointer: m_pageTable keeps ownership, so replacing the table means setting this
    // again.
    m_curveParams.pageTable = m_pageTable.get();
    for (int i = 0; i <= PAGE_POINTS; ++i)
        m_pageTable[i] = NxCamp::NxInrushPagePoint{0, 0};

    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The reader is handed the parser and the remover, so both must exist before it is built.
    m_campaignReader = new NxCamp::NxCampaignReaderInrush(m_campaignParser, m_campaignRemover);
    m_extractor = new NxCamp::NxCampaignExtractorInrush();
    m_cursor = std::make_unique<NxCursorSet>(nullptr, 0.0, PAGE_POINTS - 1);

    // The signals tell changes, so the present values are read here first; without them a context
    // built while a recording runs would believe it idle until the next change.
    if (InrushMachines::isProvided()) {
        auto machines = InrushMachines::get();
        m_recordAllowed = machines->recordAllowed();
        m_recordingStatus = machines->inrushState()->status();
        // This link is made for the object's whole life, unlike those to the other recordings in
        // activate(), because the start and stop checks rely on m_recordingStatus even when
        // another context is displayed.
        connect(machines->inrushState(), &NxRecordingState::newStatus, this, &NxContextInrush::updateRecordingStatus,
                Qt::QueuedConnection);
        // Told on this thread once the state machines are released, each change in its turn: a
        // start that waited behind a profile's save finds the gate as the save left it, not as
        // it began.
        connect(machines.get(), &NxContextStateMachines::newRecordAllowed, this, &NxContextInrush::updateRecordAllowed);
    }
    // Called directly once to fill the hook-up flags and the filter; the connections below then
    // keep them up to date.
    updateCurrentFilter();
    if (InrushLive::isProvided()) {
        auto configuration = InrushLive::get();
        connect(configuration->sensorsRatios(false), &NxConf::NxConfSensorsRatios::newSensorStatus, this,
                &NxContextInrush::updateCurrentFilterStatus, Qt::QueuedConnection);
        connect(configuration->inrush(false), &NxConf::NxConfInrush::newCurrentFilter, this,
                &NxContextInrush::updateCurrentFilter, Qt::QueuedConnection);
    }
    m_selectedObjColumn = 0;
    m_selectedObjRow = ROW_START;
    m_popUpValue = new NxPopUpValue();
    m_valid = true;
}

NxContextInrush::~NxContextInrush()
{
    delete m_extractor;
}

void NxContextInrush::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// The programme checks and the quick start take their time from here, so a clock given to
// setClock() moves them together. An empty clock means the system time. Either way the result is
// in UTC, as the programme is.
QDateTime NxContextInrush::nowUtc() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// With a manager the history decides, and m_subMode is ignored: it serves when there is no
// manager. None comes back when the manager has no sub-mode for this context.
NxInrushSubMode NxContextInrush::currentSubMode() const
{
    if (m_contextMgr == nullptr)
        return m_subMode;
    NxInrushSubMode mode = NxInrushSubMode::None;
    return m_contextMgr->currentSubMode(this, mode) ? mode : NxInrushSubMode::None;
}

// True as well when this context is on top of the history without a sub-mode: displayId() then
// falls to its default, the schedule page. Testing the sub-mode alone would leave that page
// without updates. The owner of the history item is checked because displayId() gives the schedule
// even while another context is displayed.
bool NxContextInrush::scheduleShown()
{
    if (currentSubMode() == NxInrushSubMode::Schedule)
        return true;
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    return item != nullptr && item->getContext() == this && displayId() == NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE;
}

void NxContextInrush::setSubModeHere(NxInrushSubMode subMode)
{
    setCurrentContextSubMode(m_contextMgr, subMode);
}

// m_subMode is set along with the history so that currentSubMode() gives the same answer when
// there is no manager to ask.
void NxContextInrush::appendStep(NxInrushSubMode subMode)
{
    m_subMode = subMode;
    if (m_contextMgr != nullptr)
        m_contextMgr->appendToHistory(this, QVariant::fromValue(subMode), 0, false);
}

void NxContextInrush::sendNewDisplay()
{
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
}

NxView::NxDisp::NxDisplayId NxContextInrush::displayId()
{
    switch (currentSubMode()) {
    case NxInrushSubMode::RecordList:
        return NxView::NxDisp::DISPLAY_INRUSH_RECORD_LIST;
    case NxInrushSubMode::CaptureList:
        return NxView::NxDisp::DISPLAY_INRUSH_RECORD_DATA;
    case NxInrushSubMode::CaptureData:
        return NxView::NxDisp::DISPLAY_INRUSH_DATA;
    case NxInrushSubMode::Curves:
        return NxView::NxDisp::DISPLAY_INRUSH_CURVES;
    default:
        return NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE;
    }
}

int8_t NxContextInrush::filterSelected()
{
    return currentSubMode() == NxInrushSubMode::CaptureList ? m_secondFilterSelected : m_filterSelected;
}

// An index of -1 asks for the selected campaign, any other goes straight to the reader.
// m_selectedRecord counts from 1 within the page while m_recordList holds reader indexes: with
// record 3 selected, the index passed on is m_recordList.at(2).
NxCamp::NxCampaign* NxContextInrush::getCampaign(int index) const
{
    if (m_campaignReader == nullptr)
        return nullptr;
    if (index == -1) {
        // Nothing is selected while the page is empty or being rebuilt.
        if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size())
            return nullptr;
        return m_campaignReader->getCampaign(m_recordList.at(m_selectedRecord - 1));
    }
    return m_campaignReader->getCampaign(index);
}

// Null when nothing is selected and also when the selected campaign is of another type, so callers
// test the result.
NxCamp::NxCampaignInrush* NxContextInrush::currentCampaign() const
{
    return qobject_cast<NxCamp::NxCampaignInrush*>(getCampaign(-1));
}

bool NxContextInrush::clearWarningList()
{
    // The signal is sent when there was something to clear, which spares the display a refresh for
    // an empty list.
    const bool had = clearWarnings();
    if (had)
        emit newWarnings();
    return had;
}

void NxContextInrush::cancelDeletion()
{
    m_deleteSelected = false;
    emit newMenuButtonHighlighting(6, false);
    emit deleteRequested(false);
}

// ---- Activation ------------------------------------------------------------------------

void NxContextInrush::activate()
{
    checkWarnings(NxKeyboard::NxKey(NO_KEY), true);
    emit newWarnings();
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    // Activating twice without a deactivation must not make each key act twice. Qt can recognise a
    // duplicate for member function slots but not for lambdas, so slots added here have to stay
    // member functions.
    const auto unique = Qt::UniqueConnection;
    if (keyboard != nullptr) {
        using K = NxKeyboard::NxKeyboardMgr;
        connect(keyboard, &K::upKeyPressed, this, &NxContextInrush::manageUpKeyPressed, unique);
        connect(keyboard, &K::upKeyReleased, this, &NxContextInrush::manageUpKeyReleased, unique);
        connect(keyboard, &K::downKeyPressed, this, &NxContextInrush::manageDownKeyPressed, unique);
        connect(keyboard, &K::downKeyReleased, this, &NxContextInrush::manageDownKeyReleased, unique);
        connect(keyboard, &K::leftKeyPressed, this, &NxContextInrush::manageLeftKeyPressed, unique);
        connect(keyboard, &K::leftKeyReleased, this, &NxContextInrush::manageLeftKeyReleased, unique);
        connect(keyboard, &K::leftKeyRepeated, this, &NxContextInrush::manageLeftKeyRepeated, unique);
        connect(keyboard, &K::rightKeyPressed, this, &NxContextInrush::manageRightKeyPressed, unique);
        connect(keyboard, &K::rightKeyReleased, this, &NxContextInrush::manageRightKeyReleased, unique);
        connect(keyboard, &K::rightKeyRepeated, this, &NxContextInrush::manageRightKeyRepeated, unique);
        connect(keyboard, &K::enterKeyPressed, this, &NxContextInrush::manageEnterKeyPressed, unique);
        connect(keyboard, &K::enterKeyReleased, this, &NxContextInrush::manageEnterKeyReleased, unique);
        connect(keyboard, &K::backKeyPressed, this, &NxContextInrush::manageBackKeyPressed, unique);
        connect(keyboard, &K::backKeyReleased, this, &NxContextInrush::manageBackKeyReleased, unique);
        connect(keyboard, &K::objectPressed, this, &NxContextInrush::manageObjectPressed, unique);
        connect(keyboard, &K::menu1KeyPressed, this, &NxContextInrush::manageMenu1KeyPressed, unique);
        connect(keyboard, &K::menu2KeyPressed, this, &NxContextInrush::manageMenu2KeyPressed, unique);
        connect(keyboard, &K::menu3KeyPressed, this, &NxContextInrush::manageMenu3KeyPressed, unique);
        connect(keyboard, &K::menu4KeyPressed, this, &NxContextInrush::manageMenu4KeyPressed, unique);
        connect(keyboard, &K::menu5KeyPressed, this, &NxContextInrush::manageMenu5KeyPressed, unique);
        connect(keyboard, &K::menu6KeyPressed, this, &NxContextInrush::manageMenu6KeyPressed, unique);
        connect(keyboard, &K::menu7KeyPressed, this, &NxContextInrush::manageMenu7KeyPressed, unique);
        connect(keyboard, &K::menu8KeyPressed, this, &NxContextInrush::manageMenu8KeyPressed, unique);
        connect(keyboard, &K::menu1KeyReleased, this, &NxContextInrush::manageMenu1KeyReleased, unique);
        connect(keyboard, &K::menu2KeyReleased, this, &NxContextInrush::manageMenu2KeyReleased, unique);
        connect(keyboard, &K::menu3KeyReleased, this, &NxContextInrush::manageMenu3KeyReleased, unique);
        connect(keyboard, &K::menu4KeyReleased, this, &NxContextInrush::manageMenu4KeyReleased, unique);
        connect(keyboard, &K::menu5KeyReleased, this, &NxContextInrush::manageMenu5KeyReleased, unique);
        connect(keyboard, &K::menu6KeyReleased, this, &NxContextInrush::manageMenu6KeyReleased, unique);
        connect(keyboard, &K::menu7KeyReleased, this, &NxContextInrush::manageMenu7KeyReleased, unique);
        connect(keyboard, &K::menu8KeyReleased, this, &NxContextInrush::manageMenu8KeyReleased, unique);
    }
    if (m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr)
        connect(m_contextMgr->contextDevice(), &NxContextDevice::setSdCardMounted, this,
                &NxContextInrush::updateSdcardMounted, unique);
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextInrush::manageReadData, unique);
    connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextInrush::manageParserError,
            unique);
    connect(m_extractor, &NxCamp::NxCampaignExtractor::newDataStatus, this, &NxContextInrush::manageExtractedData,
            unique);
    connect(m_extractor, &NxCamp::NxCampaignExtractor::extractionError, this, &NxContextInrush::manageExtractionError,
            unique);
    if (InrushMachines::isProvided()) {
        auto machines = InrushMachines::get();
        const auto queued = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
        // The other recordings are followed while this context is active, and their changes in
        // between are missed. That does no harm to the start check, which asks each context for
        // its status instead of relying on these slots.
        connect(machines->monitorState(), &NxRecordingState::newStatus, this,
                &NxContextInrush::updateMonitorRecordingStatus, queued);
        connect(machines->transientState(), &NxRecordingState::newStatus, this,
                &NxContextInrush::updateTransientRecordingStatus, queued);
        connect(machines->trendState(), &NxRecordingState::newStatus, this,
                &NxContextInrush::updateTrendRecordingStatus, queued);
        connect(machines->alarmState(), &NxRecordingState::newStatus, this,
                &NxContextInrush::updateAlarmRecordingStatus, queued);
    }
    // Back from the help page: the curves loaded before are shown again.
    if (currentSubMode() == NxInrushSubMode::Curves && m_extractor->status(false) == 0)
        manageExtractedData();
}

void NxContextInrush::deactivate()
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    // Drops every keyboard connection to this object at once, so a key added in activate() needs
    // no counterpart here.
    if (keyboard != nullptr)
        disconnect(keyboard, nullptr, this, nullptr);
    if (m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr)
        disconnect(m_contextMgr->contextDevice(), &NxContextDevice::setSdCardMounted, this,
                   &NxContextInrush::updateSdcardMounted);
    disconnect(m_campaignReader, nullptr, this, nullptr);
    disconnect(m_extractor, nullptr, this, nullptr);
    if (InrushMachines::isProvided()) {
        auto machines = InrushMachines::get();
        // The inrush state is left out of this list on purpose: its connection comes from the
        // constructor and activate() would not restore it.
        for (NxRecordingState* state :
             {machines->monitorState(), machines->transientState(), machines->trendState(), machines->alarmState()})
            disconnect(state, nullptr, this, nullptr);
    }
    // Leaving the curves for their help page keeps the extracted data, which activate() shows
    // again on return. Other departures release it.
    if (m_contextMgr == nullptr || m_contextMgr->previousDisplayHelpId() != NxView::NxDisp::DISPLAY_INRUSH_CURVES)
        releaseMemory();
}

void NxContextInrush::init()
{
    // Must come before the selection is reset: releaseMemory() finds its campaign through
    // m_selectedRecord, and once that is back to 1 it could clear the status of the wrong
    // campaign.
    if (currentSubMode() == NxInrushSubMode::Curves)
        releaseMemory();
    m_measureCount = 0;
    m_recordListPage->reset();
    m_captureListPage.reset();
    m_selectedObjRow = 0;
    m_selectedObjColumn = 0;
    m_captureCount = 0;
    m_editionMode = false;
    m_deleteSelected = false;
    m_selectedCapture = 1;
    // Selections count from 1. On an empty list this still selects nothing, since getCampaign()
    // refuses a record beyond the list's size.
    m_selectedRecord = 1;
}

void NxContextInrush::releaseMemory()
{
    // The extracting mark is cleared when the extractor reports status 0, the same test activate()
    // uses to decide that curves can be shown. The extractor is not asked to free anything here;
    // the measure count going to zero is what empties the page.
    if (m_extractor->status(false) == 0) {
        if (NxCamp::NxCampaignInrush* campaign = currentCampaign())
            campaign->clearCaptureStatus(NxCamp::NxCaptureStatus::Extracting);
    }
    m_measureCount = 0;
}

// ---- Warnings --------------------------------------------------------------------------

QVector<short> NxContextInrush::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    // The list is rebuilt from nothing for the current page, so refusal warnings from an earlier
    // start are lost too, and the schedule page ends with none. No signal is sent from here: the
    // caller emits newWarnings() if the display has to follow.
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    switch (currentSubMode()) {
    case NxInrushSubMode::CaptureList:
        // While the campaign is still being read its error code is not final, so the check waits
        // for the reading to end.
        if (!isCampaignReading() && campaign != nullptr && campaign->getError() != 0)
            addWarning(WARNING_CORRUPTED_LIST);
        break;
    case NxInrushSubMode::Curves:
        // A file the reader refused or a file missing is its own capture's damage, not the
        // others' of the campaign; the campaign's error is its own files'. The files a
        // capture lacks are the capture's, whichever capture set the campaign's code last.
        if (campaign != nullptr && ((campaign->getError() != 0 && campaign->getError() != NxCamp::CampaignFileError &&
                                     campaign->getError() != NxCamp::CampaignDataFilesMissing) ||
                                    viewDamage().damaged()))
            addWarning(WARNING_CORRUPTED_CURVES);
        break;
    case NxInrushSubMode::RecordList:
        // Each listed campaign is looked at, not just the selected one: a single campaign stopped
        // by a full memory is enough to raise the warning for the page. Stop types outside the
        // cases below, a manual stop among them, raise nothing.
        for (int index : m_recordList) {
            NxCamp::NxCampaign* c = m_campaignReader->getCampaign(index);
            if (c == nullptr)
                continue;
            switch (c->abort().value()) {
            case NxConf::STOP_TYPE_MEMORY_FULL:
                addWarning(WARNING_MEMORY_FULL);
                break;
            case NxConf::STOP_TYPE_ERROR:
                addWarning(WARNING_STOP_ERROR);
                break;
            case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
                addWarning(WARNING_AUTO_SHUTDOWN);
                break;
            case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
                addWarning(WARNING_MAX_EVENTS);
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    return m_warnings;
}

void NxContextInrush::removeStatusWarnings(short programmed, short quick)
{
    // Both removals are done before the test. Written as one condition, the || would skip the
    // second as soon as the first succeeded and leave the quick-start warning behind.
    const bool a = removeWarning(programmed);
    const bool b = removeWarning(quick);
    if (a || b)
        emit newWarnings();
}

// ---- Starts and stops ------------------------------------------------------------------

bool NxContextInrush::startRecordAllowed(QVector<short>* list, bool quick)
{
    // Picks the column of the refusal pairs: 0 for a programmed start, 1 for a quick start.
    const int q = quick ? 1 : 0;
    QVector<short> found;
    // A running inrush recording is reported alone; the other obstacles are not even looked for
    // until it has ended.
    if (m_recordingStatus != RECORDING_IDLE) {
        found.append(INRUSH_REFUSAL_RUNNING[q]);
    } else {
        // A card found full may have room again.
        if (!m_recordAllowed && m_contextMgr != nullptr && m_contextMgr->cardRoomAgain())
            m_recordAllowed = true;
        if (!m_recordAllowed)
            found.append(INRUSH_REFUSAL_NOT_ALLOWED[q]);
        NxContextDevice* device = m_contextMgr != nullptr ? m_contextMgr->contextDevice() : nullptr;
        // No manager or no device counts as no card, so without a manager a start is refused
        // whatever else holds.
        if (device == nullptr || !device->sdcardIsMounted())
            found.append(INRUSH_REFUSAL_NO_CARD[q]);
        if (!currentFilterIsValid())
            found.append(INRUSH_REFUSAL_HOOKUP[q]);
        if (m_contextMgr != nullptr) {
            // A monitoring session hides the other three recordings: they are checked when
            // monitoring is idle. Reasons otherwise add up in the order tested, so a quick start
            // with no card and a trend running, all else in order, gives 818 then 821.
            if (m_contextMgr->contextMonitor()->getRecordingStatus() != RECORDING_IDLE) {
                found.append(INRUSH_REFUSAL_MONITOR[q]);
            } else {
                if (m_contextMgr->contextTransient()->getRecordingStatus() != RECORDING_IDLE)
                    found.append(INRUSH_REFUSAL_TRANSIENT[q]);
                if (m_contextMgr->contextTrend()->getRecordingStatus() != RECORDING_IDLE)
                    found.append(INRUSH_REFUSAL_TREND[q]);
                if (m_contextMgr->contextAlarm()->getRecordingStatus() != RECORDING_IDLE)
                    found.append(INRUSH_REFUSAL_ALARM[q]);
            }
        }
    }
    // A null list asks the question without touching the displayed warnings, as the start key
    // does; a real request passes m_warnings.
    if (list != nullptr)
        addWarnings(list, found);
    return found.isEmpty();
}

bool NxContextInrush::startRecordAllowed()
{
    // As the start request goes: its checks, then the programme's times against the clock now.
    if (!startRecordAllowed(nullptr, false))
        return false;
    // Fetched without the change flag, since asking whether a start is possible must not be
    // announced as a changed programme. The start request itself fetches it with the flag.
    auto configuration = InrushLive::get();
    return checkProgrammeNow(configuration->progInrush(false), PROGRAMME_PERIOD_MS, nowUtc()) == DATES_ACCEPTED;
}

QDateTime NxContextInrush::startKeyLapses()
{
    return startCheckLapses(InrushLive::get()->progInrush(false), PROGRAMME_PERIOD_MS);
}

NxContextRecording::NxStartKey NxContextInrush::startKey()
{
    // Start and stop cannot both be allowed, as a start needs the idle status and a stop needs
    // standby or in progress. Any other status gives the refused key.
    if (startRecordAllowed())
        return START_KEY_START;
    return stopRecordAllowed() ? START_KEY_STOP : START_KEY_REFUSED;
}

bool NxContextInrush::quickstartRecordAllowed()
{
    return startRecordAllowed(nullptr, true);
}

bool NxContextInrush::stopRecordAllowed(QVector<short>* list) const
{
    Q_UNUSED(list)
    return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
}

int NxContextInrush::startController()
{
    NxContextInrushRecording* controller = m_contextMgr != nullptr ? m_contextMgr->contextInrushRecording() : nullptr;
    // Callers test for 0 alone, so the 5 returned without a controller is simply another failure
    // to them.
    return controller != nullptr ? controller->startInrush() : 5;
}

int NxContextInrush::refuse(int result)
{
    // Logs the reasons held in m_warnings, so the failed check must have filled them before. The
    // result comes back unchanged, which lets callers refuse and return in one statement.
    NX_WARN(m_logger, "request refused ({}): {}", result,
            startRefusalReasons(m_warnings, tc_c_inrushRefusals, m_contextMgr, "refused by the recording"));
    emit newWarnings();
    emit newObjectSelected(0, 0);
    emit newMenuButtons();
    return result;
}

int NxContextInrush::execControlPanelRequest(int command, int value, void* pointer)
{
    // The request is chosen by the value alone; command and pointer are ignored. An unknown value
    // is refused with the result 6.
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    switch (value) {
    case REQUEST_STOP: {
        NxContextInrushRecording* controller =
            m_contextMgr != nullptr ? m_contextMgr->contextInrushRecording() : nullptr;
        // The status is tested first, so the controller is not asked to stop a recording that is
        // not running. A stop the controller itself rejects ends in the same refusal.
        if (stopRecordAllowed() && controller != nullptr &&
            controller->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)) == 0)
            return INRUSH_RESULT_NO_ERROR;
        return refuse(INRUSH_RESULT_EXECUTION_ERROR);
    }
    case REQUEST_START: {
        // These checks come before the times are examined because checkDateTimeValidity() may
        // correct the programme: a start refused for a missing card leaves the user's times alone.
        if (!startRecordAllowed(&m_warnings, false))
            return refuse(INRUSH_RESULT_EXECUTION_ERROR);
        {
            // Fetched with the change flag: a corrected time is saved and announced.
            auto configuration = InrushLive::get();
            // The inner block ends here to drop the configuration handle before the controller is
            // asked to start.
            m_dateTimeCheck =
                checkDateTimeValidity(configuration->progInrush(true), nullptr, nullptr, PROGRAMME_PERIOD_MS, nowUtc());
        }
        if (m_dateTimeCheck == DATES_ACCEPTED)
            return startController() == 0 ? INRUSH_RESULT_NO_ERROR : refuse(INRUSH_RESULT_EXECUTION_ERROR);
        // A moved time is not started at once: the request is refused with 24 and the cursor goes
        // to the corrected row, so the user sees the new time and has to ask again. When both
        // times moved, the start row wins.
        m_selectedObjRow = (m_dateTimeCheck & START_MOVED) ? ROW_START : ROW_STOP;
        m_dateTimeCheck = DATES_ACCEPTED;
        return refuse(INRUSH_RESULT_SETTINGS_CONFLICT);
    }
    case REQUEST_QUICK_START:
        m_dateTimeCheck = DATES_ACCEPTED;
        if (!startRecordAllowed(&m_warnings, true))
            return refuse(INRUSH_RESULT_EXECUTION_ERROR);
        {
            // Refused by the recording (a card found full), the programme stays the user's.
            const NxProgrammeKept<NxConf::NxConfProgInrush> kept(
                &NxConf::NxConfigurationWithoutMonitorMgnt::progInrush);
            // This overwrites the start, stop, count, name and waveform of the user's programme,
            // so the copy above must be taken before it.
            computeQuickStartRecordParameters();
            if (startController() == 0)
                return INRUSH_RESULT_NO_ERROR;
            // The programme is given back before refuse() sends its signals, so whatever redraws
            // on them reads the user's values and not those of the failed quick start.
            kept.giveBack();
        }
        return refuse(INRUSH_RESULT_EXECUTION_ERROR);
    default:
        return refuse(INRUSH_RESULT_PARAMETER_NOT_ALLOWED);
    }
}

void NxContextInrush::computeQuickStartRecordParameters()
{
    // The programme is kept in UTC: the quick start begins 5 s from now.
    const Nx::NxAdvancedTimeSpec start =
        Nx::NxAdvancedTimeSpec(nowUtc().toMSecsSinceEpoch() * 1000000LL) + 5000000000LL;
    auto configuration = InrushLive::get();
    NxConf::NxConfInrushQuickstart* quick = configuration->inrushQuickstart(false);
    // Factor in seconds for the configured duration. Minutes are the default, so any unit other
    // than hour or day also counts as 60 s.
    long long unit = 60;
    switch (quick->durationUnit().value()) {
    case NxConf::DURATION_UNIT_HOUR:
        unit = 3600;
        break;
    case NxConf::DURATION_UNIT_DAY:
        unit = 86400;
        break;
    default:
        break;
    }
    // Times are in nanoseconds. A duration of 2 hours gives 2 x 3600 x 1000000000, or
    // 7200000000000 ns, added to a start that is itself 5 s ahead: the stop falls 2 h 5 s from
    // now. The cast comes first so that the product is computed in 64 bits.
    const Nx::NxAdvancedTimeSpec stop = start + static_cast<long long>(quick->duration()) * unit * 1000000000LL;
    const uint16_t count = quick->getCount();
    const QString name = quick->getName();
    NxConf::NxConfProgInrush* programme = configuration->progInrush(true);
    programme->setStart(start);
    programme->setStopProgrammed(stop);
    programme->setCount(count);
    programme->setName(name);
    // The waveform is switched on whatever the programme held before; the quick-start settings
    // supply the duration, count and name.
    programme->setWaveform(true);
}

const char* NxContextInrush::restartName() const
{
    return "the inrush recording";
}

NxConf::NxConfProgRec* NxContextInrush::restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    // Fetched with the change flag, so times adjusted for a restart are saved and announced like
    // those of a start request.
    return configuration.progInrush(true);
}

QDateTime NxContextInrush::restartClock() const
{
    return nowUtc();
}

std::string NxContextInrush::startRefusal(int result) const
{
    // Reads the warnings left by the refused request, so it has to be called before
    // checkWarnings() or clearWarningList() empties them. The result 24 has its own wording
    // because moved times add no warning code.
    return startRefusalReasons(m_warnings, tc_c_inrushRefusals, m_contextMgr,
                               result == INRUSH_RESULT_SETTINGS_CONFLICT ? "its programmed times were moved"
                                                                         : "refused by the recording");
}

// ---- Status follow-up ------------------------------------------------------------------

void NxContextInrush::updateRecordingStatus(NxRecordingStatus status)
{
    // Stored before any signal goes out, because the slots that redraw the menu may ask
    // startKey(), which decides from this value.
    m_recordingStatus = status;
    if (scheduleShown()) {
        if (status == RECORDING_IDLE) {
            m_selectedObjRow = ROW_START;
            if (removeWarning(INRUSH_REFUSAL_RUNNING[1]))
                emit newWarnings();
            // An edition still open when the recording ends is closed, and the selection has just
            // returned to the start row.
            if (m_editionMode) {
                m_editionMode = false;
                emit editionModeSelected(false, false);
            }
            auto configuration = InrushLive::get();
            // The programme's times may have passed while the recording ran, so they are checked
            // again against the present clock.
            m_dateTimeCheck = checkDateTime(configuration->progInrush(false), nowUtc());
        } else {
            m_selectedObjRow = ROW_STOP;
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    // This test and the one below rely on the order of the status values: idle under standby, and
    // every active status above idle. The written files are forgotten below standby so that they
    // are not carried into the next recording.
    if (status < RECORDING_STANDBY)
        m_writtenFiles.clear();
    emit newRecordingStatus(status > RECORDING_IDLE);
}

void NxContextInrush::updateAlarmRecordingStatus(NxRecordingStatus status)
{
    if (!scheduleShown())
        return;
    // The warning goes when the obstacle does, but the menu is redrawn at every change, since the
    // start key depends on this status. The trend, transient and monitor slots below follow the
    // same pattern.
    if (status == RECORDING_IDLE)
        removeStatusWarnings(INRUSH_REFUSAL_ALARM[0], INRUSH_REFUSAL_ALARM[1]);
    emit newMenuButtons();
}

void NxContextInrush::updateTrendRecordingStatus(NxRecordingStatus status)
{
    if (!scheduleShown())
        return;
    if (status == RECORDING_IDLE)
        removeStatusWarnings(INRUSH_REFUSAL_TREND[0], INRUSH_REFUSAL_TREND[1]);
    emit newMenuButtons();
}

void NxContextInrush::updateTransientRecordingStatus(NxRecordingStatus status)
{
    if (!scheduleShown())
        return;
    if (status == RECORDING_IDLE)
        removeStatusWarnings(INRUSH_REFUSAL_TRANSIENT[0], INRUSH_REFUSAL_TRANSIENT[1]);
    emit newMenuButtons();
}

void NxContextInrush::updateMonitorRecordingStatus(NxRecordingStatus status)
{
    if (!scheduleShown())
        return;
    // Only the monitoring warning is withdrawn. Recordings that the session was hiding are not
    // added here; they come up at the next start request.
    if (status == RECORDING_IDLE)
        removeStatusWarnings(INRUSH_REFUSAL_MONITOR[0], INRUSH_REFUSAL_MONITOR[1]);
    emit newMenuButtons();
}

void NxContextInrush::updateRecordAllowed(bool allowed)
{
    // Set before the menu signal, whose receivers may ask for the start key. Losing the permission
    // adds no warning by itself: it is reported when a start is tried.
    m_recordAllowed = allowed;
    emit newMenuButtons();
    if (allowed) {
        removeWarning(INRUSH_REFUSAL_NOT_ALLOWED[0]);
        removeWarning(INRUSH_REFUSAL_NOT_ALLOWED[1]);
        emit newWarnings();
    }
}

bool NxContextInrush::currentFilterIsValid() const
{
    const int f = m_currentFilter.value();
    // The bounds keep the index inside m_hookup. A filter value of 4 reads slot 3, true when all
    // three channels are hooked up; a value out of range counts as not hooked up and refuses the
    // start with 811 or 816.
    if (f >= NxConf::CURRENT_FILTER_A1 && f <= NxConf::CURRENT_FILTER_AN)
        return m_hookup[f - 1];
    return false;
}

void NxContextInrush::updateCurrentFilter()
{
    if (InrushLive::isProvided()) {
        auto configuration = InrushLive::get();
        NxConf::NxConfSensorsRatios* ratios = configuration->sensorsRatios(false);
        // Status 3 is the one accepted as hooked up. updateCurrentFilterStatus() makes the same
        // comparison, and the two must change together.
        for (uint8_t channel = 0; channel < 3; ++channel)
            m_hookup[channel] = ratios->sensorStatus(channel) == NxConf::NxSensorStatus(3);
        m_currentFilter = configuration->inrush(false)->getCurrentFilter();
    }
    // Slot 3 is derived from the first three, so it has to be worked out again after any of them
    // changes.
    m_hookup[3] = m_hookup[0] && m_hookup[1] && m_hookup[2];
    emit currentFilterUpdated();
    if (currentFilterIsValid())
        removeStatusWarnings(INRUSH_REFUSAL_HOOKUP[0], INRUSH_REFUSAL_HOOKUP[1]);
}

void NxContextInrush::updateCurrentFilterStatus(uint8_t channel, NxConf::NxSensorStatus status)
{
    // Keeps a sensor's report out of slot 3: channel 3 would overwrite the combined flag instead
    // of a channel of its own.
    if (channel > 2)
        return;
    m_hookup[channel] = status == NxConf::NxSensorStatus(3);
    m_hookup[3] = m_hookup[0] && m_hookup[1] && m_hookup[2];
    emit currentFilterUpdated();
    if (currentFilterIsValid())
        removeStatusWarnings(INRUSH_REFUSAL_HOOKUP[0], INRUSH_REFUSAL_HOOKUP[1]);
}

void NxContextInrush::updateSdcardMounted(bool mounted)
{
    if (mounted) {
        const bool a = removeWarning(INRUSH_REFUSAL_NO_CARD[0]);
        const bool b = removeWarning(INRUSH_REFUSAL_NO_CARD[1]);
        if (a || b) {
            emit newWarnings();
            emit newMenuButtons();
        }
        return;
    }
    // The schedule page stays in place when the card goes; the pages fed by the card fall back to
    // the record list.
    if (currentSubMode() == NxInrushSubMode::Schedule)
        return;
    // The sub-mode is changed before checkWarnings(), which chooses its checks by the current
    // page.
    setSubModeHere(NxInrushSubMode::RecordList);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    // With selection 0, getCampaign(-1) returns null, so nothing can reach a campaign of the
    // removed card while the list is empty and the new scan has yet to fill it.
    m_selectedRecord = 0;
    m_recordList.clear();
    m_recordListPage->reset();
    m_measureCount = 0;
    sendNewDisplay();
    startCampaignScan(true);
}

void NxContextInrush::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    if (event == nullptr || event->mode() != Nx::MODE_INRUSH || event->subMode() != Nx::NxSubMode(1))
        return;
    const QString path = event->name();
    // Noted before the page is considered, so files written while another page is displayed are
    // still recorded.
    const bool added = addWrittenFiles(path);
    const NxInrushSubMode subMode = currentSubMode();
    const bool capturePage = subMode == NxInrushSubMode::CaptureList || subMode == NxInrushSubMode::CaptureData;
    // A path already known matters on the two capture pages alone, and there for .icd and .icw
    // files. An .icw written again is passed to the reader while the capture list is displayed,
    // but ignored on the record list.
    if (!added && !(capturePage && (path.endsWith(QLatin1String(".icd")) || path.endsWith(QLatin1String(".icw")))))
        return;
    // A value of 4 announces a directory and 8 a file; other events stop here. The order of the
    // calls counts: the reader has to discover the path before its content is read, and the end of
    // parsing comes last.
    if (event->first() == 4) {
        m_campaignReader->onNewDirDiscover(path);
        m_campaignReader->onParsingFinished(path);
    } else if (event->first() == 8) {
        m_campaignReader->onNewFileDiscover(path);
        m_campaignReader->onNewJsonFileReading(path);
        m_campaignReader->onParsingFinished(path);
    }
}

} // namespace NxCtx
