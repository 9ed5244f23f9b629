/*
 * Runs the trend context: it judges whether a trend can be recorded, passes starts and stops to
 * the recording controller, and keeps warnings and screens in step with the recording, the
 * monitoring session, the inrush recording and the SD card. A programmed start goes through the
 * start checks, then its times are held against the clock, and then the controller is asked.
 * Signals copy the neighbours' statuses into members, which the checks read. Whether a trend fits
 * on the card is also kept in members, one for the programme and one for the quick start, and
 * worked out again by the start checks and when the card comes or goes.
 */
#include "Context/Recording/nxcontexttrend.h"

#include "Acquisition/Trend/nxprocessortrend.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Recording/nxcontexttrendshared.h"
#include "Context/Recording/nxprogrammekept.h"
#include "Context/Recording/nxstartrefusal.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <algorithm>

namespace NxCtx {

namespace {

const auto contextTrendLogger = NX_LOGGER("NxContextTrend");

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using NxContextTrendShared::checkPeriodMs;
using NxContextTrendShared::stampOf;
using NxContextTrendShared::utcOf;
using NxContextTrendShared::W_MEMORY;

// Most reasons have two codes, one for a programmed start and one, marked QS, for a quick start.
// When a reason goes away both have to be removed, as either may be on show.
constexpr short W_NOT_ALLOWED = 1207;
constexpr short W_QS_NOT_ALLOWED = 1214;
constexpr short W_INRUSH = 1208;
constexpr short W_QS_INRUSH = 1215;
constexpr short W_MONITOR = 1209;
constexpr short W_QS_MONITOR = 1219;
constexpr short W_QS_MEMORY = 1216;
constexpr short W_NO_CARD = 1211;
constexpr short W_QS_NO_CARD = 1217;
constexpr short W_SCHEDULE_HIDDEN = 1212;
constexpr short W_RUNNING = 1213;
constexpr short W_QS_RUNNING = 1218;

// What each warning of a refused start says in the log.
const NxRefusalReason tc_c_trendRefusals[] = {
    {W_NOT_ALLOWED, "recording not allowed", true},
    {W_QS_NOT_ALLOWED, "recording not allowed", true},
    {W_NO_CARD, "no SD card", false},
    {W_QS_NO_CARD, "no SD card", false},
    {W_MEMORY, "the trend does not fit on the card", false},
    {W_QS_MEMORY, "the trend does not fit on the card", false},
    {W_INRUSH, "an inrush recording is running", false},
    {W_QS_INRUSH, "an inrush recording is running", false},
    {W_MONITOR, "a monitoring session is running", false},
    {W_QS_MONITOR, "a monitoring session is running", false},
    {W_RUNNING, "the trend recording is running", false},
    {W_QS_RUNNING, "the trend recording is running", false},
};

// The same numbers as the transient requests give for done, unknown and refused. Programmed times
// that had to be moved also count as refused here.
constexpr int RESULT_DONE = 0;
constexpr int RESULT_UNKNOWN = 6;
constexpr int RESULT_REFUSED = 22;

// Minutes, hours or days of a quick start, in ms.
unsigned long long quickDurationMs(NxConf::NxConfTrendQuickstart const* quick)
{
    // Held in 64 bits because days add up quickly: 30 days are 2592000000 ms, more than a signed
    // 32-bit integer can hold.
    const unsigned long long count = quick->duration();
    switch (quick->durationUnit().value()) {
    case NxConf::DURATION_UNIT_HOUR:
        return count * 3600000ULL;
    case NxConf::DURATION_UNIT_DAY:
        return count * 86400000ULL;
    default:
        return count * 60000ULL;
    }
}

} // namespace

NxContextTrend::NxContextTrend(NxContextMgr* manager)
    : NxContextRecording(manager, QStringLiteral("Trend")), NxContextNavigable<NxTrendSubMode>(NxTrendSubMode(0))
{
    qRegisterMetaType<NxCtx::NxTrendSubMode>("NxCtx::NxTrendSubMode");
    m_valid = true;

    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReaderTrend(m_campaignParser, m_campaignRemover);
    m_extractor = new NxCamp::NxCampaignExtractorTrend();
    m_pagesA = new NxPageSet();
    m_pagesB = new NxPageSet();
    m_pagesC = new NxPageSet();
    // Each cursor set is built on its own page set, so the page sets must exist first and outlive
    // the cursors. The first pair is the current one to begin with.
    m_cursorA = new NxCursorSet(m_pagesA, 0.0, 120.0);
    m_cursorB = new NxCursorSet(m_pagesB, 0.0, 119.0);
    m_cursorC = new NxCursorSet(m_pagesC, 0.0, 119.0);
    m_graphPage = m_pagesA;
    m_cursor = m_cursorA;

    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // The signals connected below report later changes, so the present statuses are read once
        // here. If the state machines are not provided, none of this is set up.
        m_recordingStatus = machines->trendState()->status();
        m_recordAllowed = machines->recordAllowed();
        m_monitorStatus = machines->monitorState()->status();
        m_inrushStatus = machines->inrushState()->status();
        connect(machines->trendState(), &NxRecordingState::newStatus, this, &NxContextTrend::updateRecordingStatus);
        // Kept here so that the start checks never take the state machines' lock.
        connect(machines->monitorState(), &NxRecordingState::newStatus, this,
                [this](NxRecordingStatus status) { m_monitorStatus = status; });
        connect(machines->inrushState(), &NxRecordingState::newStatus, this,
                [this](NxRecordingStatus status) { m_inrushStatus = status; });
        connect(machines.get(), &NxContextStateMachines::newRecordAllowed, this, &NxContextTrend::updateRecordAllowed);
    }
    m_selectedObjRow = ROW_START;
    m_popUpValue = new NxPopUpValue();
}

NxContextTrend::~NxContextTrend()
{
    // Cursor sets go before the page sets they were built on.
    delete m_cursorC;
    delete m_cursorB;
    delete m_cursorA;
    delete m_pagesC;
    delete m_pagesB;
    delete m_pagesA;
    delete m_extractor;
}

QDateTime NxContextTrend::now() const
{
    // A clock set from outside takes the place of the system time. Either way the result is in
    // UTC, like the programme times it is compared with.
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

void NxContextTrend::init()
{
    m_recordListPage->reset();
    m_recordDataPage->reset();
    m_graphPage->reset();
    m_selectedObjRow = 0;
    m_selectedObjColumn = 0;
    m_selectedRecord = 0;
    m_editionMode = false;
    m_deleteSelected = false;
    // The memory answers start out as "does not fit". The quick start therefore stays unavailable
    // until updateMemoryStatusForQuickstart has run.
    m_storedMemory = false;
    m_editedMemory = false;
    m_quickMemory = false;
}

void NxContextTrend::activate()
{
    checkWarnings(NxKeyboard::NxKey(32), true);
    emit newWarnings();
    // Connections of an earlier activation are dropped first. If activate ran twice with no
    // deactivate between, each signal would otherwise reach its slot twice.
    for (QMetaObject::Connection const& c : m_activeConnections)
        disconnect(c);
    m_activeConnections.clear();
    // Remembers a connection so that deactivate can cut it alone. A blanket disconnect from the
    // state machines would also cut the followers made in the constructor.
    auto keep = [this](QMetaObject::Connection c) { m_activeConnections << c; };

    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr) {
        using K = NxKeyboard::NxKeyboardMgr;
        K* k = m_contextMgr->keyboard();
        // Keyboard connections are not remembered one by one; this call and the one in deactivate
        // drop everything between the keyboard and this object.
        disconnect(k, nullptr, this, nullptr);
        connect(k, &K::leftKeyPressed, this, &NxContextTrend::manageLeftKeyPressed);
        connect(k, &K::leftKeyRepeated, this, &NxContextTrend::manageLeftKeyRepeated);
        connect(k, &K::leftKeyReleased, this, &NxContextTrend::manageLeftKeyReleased);
        connect(k, &K::rightKeyPressed, this, &NxContextTrend::manageRightKeyPressed);
        connect(k, &K::rightKeyRepeated, this, &NxContextTrend::manageRightKeyRepeated);
        connect(k, &K::rightKeyReleased, this, &NxContextTrend::manageRightKeyReleased);
        connect(k, &K::upKeyPressed, this, &NxContextTrend::manageUpKeyPressed);
        connect(k, &K::upKeyReleased, this, &NxContextTrend::manageUpKeyReleased);
        connect(k, &K::downKeyPressed, this, &NxContextTrend::manageDownKeyPressed);
        connect(k, &K::downKeyReleased, this, &NxContextTrend::manageDownKeyReleased);
        connect(k, &K::enterKeyPressed, this, &NxContextTrend::manageEnterKeyPressed);
        connect(k, &K::enterKeyReleased, this, &NxContextTrend::manageEnterKeyReleased);
        connect(k, &K::backKeyPressed, this, &NxContextTrend::manageBackKeyPressed);
        connect(k, &K::backKeyReleased, this, &NxContextTrend::manageBackKeyReleased);
        connect(k, &K::menu1KeyPressed, this, &NxContextTrend::manageMenu1KeyPressed);
        connect(k, &K::menu1KeyReleased, this, &NxContextTrend::manageMenu1KeyReleased);
        connect(k, &K::menu2KeyPressed, this, &NxContextTrend::manageMenu2KeyPressed);
        connect(k, &K::menu2KeyReleased, this, &NxContextTrend::manageMenu2KeyReleased);
        connect(k, &K::menu3KeyPressed, this, &NxContextTrend::manageMenu3KeyPressed);
        connect(k, &K::menu3KeyReleased, this, &NxContextTrend::manageMenu3KeyReleased);
        connect(k, &K::menu4KeyPressed, this, &NxContextTrend::manageMenu4KeyPressed);
        connect(k, &K::menu4KeyReleased, this, &NxContextTrend::manageMenu4KeyReleased);
        connect(k, &K::menu5KeyPressed, this, &NxContextTrend::manageMenu5KeyPressed);
        connect(k, &K::menu5KeyReleased, this, &NxContextTrend::manageMenu5KeyReleased);
        connect(k, &K::menu6KeyPressed, this, &NxContextTrend::manageMenu6KeyPressed);
        connect(k, &K::menu6KeyReleased, this, &NxContextTrend::manageMenu6KeyReleased);
        connect(k, &K::menu7KeyPressed, this, &NxContextTrend::manageMenu7KeyPressed);
        connect(k, &K::menu7KeyReleased, this, &NxContextTrend::manageMenu7KeyReleased);
        connect(k, &K::menu8KeyPressed, this, &NxContextTrend::manageMenu8KeyPressed);
        connect(k, &K::menu8KeyReleased, this, &NxContextTrend::manageMenu8KeyReleased);
        connect(k, &K::objectPressed, this, &NxContextTrend::manageObjectPressed);
    }
    if (m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr)
        keep(connect(m_contextMgr->contextDevice(), &NxContextDevice::setSdCardMounted, this,
                     &NxContextTrend::updateSdcardMounted));
    // One signal feeds two slots. Qt calls them in the order of connection, so the list is brought
    // up to date before the data of the selected recording.
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextTrend::updateRecordList));
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextTrend::updateRecordData));
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextTrend::manageParserError));
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::newDataStatus, this, &NxContextTrend::updateRecordCurve));
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::extractionError, this,
                 &NxContextTrend::manageExtractionError));
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // A second connection to a signal the constructor already follows. The earlier one runs
        // first, so m_monitorStatus holds the new value by the time this slot works on the screen.
        // The inrush state below is handled in the same way.
        keep(connect(machines->monitorState(), &NxRecordingState::newStatus, this,
                     &NxContextTrend::updateMonitorRecordingStatus));
        keep(connect(machines->inrushState(), &NxRecordingState::newStatus, this,
                     &NxContextTrend::updateInrushRecordingStatus));
    }
}

// Cuts what serves the screen. The connections made in the constructor stay, so the statuses used
// by the start checks remain current while another context is shown.
void NxContextTrend::deactivate()
{
    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr)
        disconnect(m_contextMgr->keyboard(), nullptr, this, nullptr);
    for (QMetaObject::Connection const& c : m_activeConnections)
        disconnect(c);
    m_activeConnections.clear();
}

NxTrendSubMode NxContextTrend::currentStepSubMode() const
{
    // The context manager's history decides which step is shown. When it has no answer, the member
    // is returned rather than the local, which the call may have written to.
    NxTrendSubMode mode = m_subMode;
    return historySubModeOf(m_contextMgr, mode) ? mode : m_subMode;
}

void NxContextTrend::enterSubMode(NxTrendSubMode mode)
{
    setCurrentContextSubMode(m_contextMgr, mode);
}

NxView::NxDisp::NxDisplayId NxContextTrend::displayId()
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::RecordData:
        return NxView::NxDisp::DISPLAY_TREND_RECORD_DATA;
    case NxTrendSubMode::RecordCurve:
        return NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE;
    case NxTrendSubMode::Schedule:
        return NxView::NxDisp::DISPLAY_TREND_SCHEDULE;
    default:
        return NxView::NxDisp::DISPLAY_TREND_RECORD_LIST;
    }
}

NxContextId NxContextTrend::type()
{
    // The same class serves ordinary trends and those of a monitoring session; the path of the
    // recordings tells them apart.
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TREND : CONTEXT_TREND;
}

// ---- statuses of the neighbours ----

NxRecordingStatus NxContextTrend::monitorStatus() const
{
    return m_monitorStatus;
}

NxRecordingStatus NxContextTrend::inrushStatus() const
{
    return m_inrushStatus;
}

bool NxContextTrend::sdCardMounted() const
{
    // Without a manager or a device context the card counts as absent, which refuses a start
    // instead of following a null pointer.
    return m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr &&
           m_contextMgr->contextDevice()->sdcardIsMounted();
}

bool NxContextTrend::recordingStatus() const
{
    // True as soon as the trend, the monitoring session or the inrush recording is not idle. The
    // quick start relies on this before it overwrites the programme.
    return m_recordingStatus != RECORDING_IDLE || monitorStatus() != RECORDING_IDLE || inrushStatus() != RECORDING_IDLE;
}

QDateTime NxContextTrend::startKeyLapses()
{
    auto configuration = Configuration::get();
    NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
    return startCheckLapses(programme, checkPeriodMs(programme->getAggregationPeriod()));
}

NxContextRecording::NxStartKey NxContextTrend::startKey()
{
    // The stop is looked at first, so the start checks with their estimate of the card's room are
    // not run while a trend can be stopped.
    if (stopRecordAllowed(nullptr))
        return START_KEY_STOP;
    // As the start request goes: its checks (the room on the card among them), then the
    // programme's times against the clock now.
    if (!startRecordAllowed(nullptr, false, false))
        return START_KEY_REFUSED;
    // Taken after startRecordAllowed has returned, because the memory check in there takes the
    // configuration for itself.
    auto configuration = Configuration::get();
    NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
    return checkProgrammeNow(programme, checkPeriodMs(programme->getAggregationPeriod()), now()) == DATES_ACCEPTED
               ? START_KEY_START
               : START_KEY_REFUSED;
}

bool NxContextTrend::quickstartAllowed() const
{
    // Reads the memory answer kept from the last updateMemoryStatusForQuickstart and does not work
    // it out again, so it is as fresh as that call.
    return m_quickMemory && m_recordAllowed && !recordingStatus();
}

// ---- start and stop ----

void NxContextTrend::finishRequest(bool hadWarnings, int result)
{
    // A success still has to refresh the screen when older warnings were cleared, or they would
    // stay on show.
    if (result == RESULT_DONE && !hadWarnings)
        return;
    emit newWarnings();
    emit newObjectSelected(0, 0);
    emit newMenuButtons();
}

// Each case leaves its outcome in result and breaks to the common end, which logs it and refreshes
// the screen. Warnings are cleared at the top, so the reasons in the log belong to this request. A
// null controller counts as a refusal.
int NxContextTrend::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    const bool hadWarnings = clearWarnings();
    int result = RESULT_DONE;
    NxContextTrendRecording* controller = m_contextMgr != nullptr ? m_contextMgr->contextTrendRecording() : nullptr;

    switch (value) {
    case REQUEST_START: {
        // The card's room is judged before the trend's own estimate: a card that cannot hold
        // the start is refused with its warning.
        if (m_contextMgr != nullptr)
            m_contextMgr->cardHoldsStart();
        // Refused before the programme is touched: a running trend, or the monitoring's, records
        // by it.
        if (!startRecordAllowed(&m_warnings, false, false)) {
            result = RESULT_REFUSED;
            break;
        }
        {
            auto configuration = Configuration::get();
            NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
            // The programme is fetched as changed because the check may correct its dates. The
            // period depends on the aggregation period, so it is worked out from the programme
            // itself. The configuration is released before the controller is called.
            m_dateTimeCheck = checkDateTimeValidity(programme, nullptr, nullptr,
                                                    checkPeriodMs(programme->getAggregationPeriod()), now());
        }
        if (m_dateTimeCheck != DATES_ACCEPTED) {
            // The stored dates were corrected: the next request starts.
            m_dateTimeCheck = DATES_ACCEPTED;
            result = RESULT_REFUSED;
        } else if (controller == nullptr || controller->startTrend() != 0) {
            result = RESULT_REFUSED;
        }
        break;
    }
    case REQUEST_QUICK_START: {
        if (m_contextMgr != nullptr)
            m_contextMgr->cardHoldsStart();
        // The copy is taken before the programme is overwritten, so that a refused quick start can
        // put the user's programme back.
        const NxProgrammeKept<NxConf::NxConfProgTrend> kept(&NxConf::NxConfigurationWithoutMonitorMgnt::progTrend);
        // While anything is being recorded the programme is left alone, since the running
        // recording may be using it.
        const bool computed = !recordingStatus();
        if (computed) {
            computeQuickStartRecordParameters();
            m_dateTimeCheck = DATES_ACCEPTED;
        }
        // Run even when a recording is under way, so that the refusal carries the warning that
        // explains it.
        if (!startRecordAllowed(&m_warnings, true, false))
            result = RESULT_REFUSED;
        else if (controller == nullptr || controller->startTrend() != 0)
            result = RESULT_REFUSED;
        // Put back just when it was overwritten above. A quick start refused because of a running
        // recording did not touch the programme.
        if (result != RESULT_DONE && computed)
            kept.giveBack();
        break;
    }
    case REQUEST_STOP:
        if (!stopRecordAllowed(nullptr))
            result = RESULT_REFUSED;
        else if (controller == nullptr || controller->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)) != 0)
            result = RESULT_REFUSED;
        break;
    default:
        result = RESULT_UNKNOWN;
        break;
    }
    if (result != RESULT_DONE) {
        NX_WARN(contextTrendLogger, "trend request {} refused ({}): {}", value, result,
                startRefusalReasons(m_warnings, tc_c_trendRefusals, m_contextMgr, "refused by the recording"));
    } else {
        NX_INFO(contextTrendLogger, "trend request {} done", value);
    }
    finishRequest(hadWarnings, result);
    return result;
}

const char* NxContextTrend::restartName() const
{
    return "the trend recording";
}

NxConf::NxConfProgRec* NxContextTrend::restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    return configuration.progTrend(true);
}

unsigned long long NxContextTrend::restartPeriodMs(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    // The period of a trend follows its aggregation period, so it is read from the programme;
    // false leaves the programme unmarked.
    return checkPeriodMs(configuration.progTrend(false)->getAggregationPeriod());
}

QDateTime NxContextTrend::restartClock() const
{
    return now();
}

std::string NxContextTrend::startRefusal(int result) const
{
    // The result is not looked at because moved dates and other refusals share the number 22 here.
    // The reasons come from m_warnings, which the next request clears.
    Q_UNUSED(result)
    return startRefusalReasons(m_warnings, tc_c_trendRefusals, m_contextMgr, "refused by the recording");
}

// Collects the reasons in a local list, so codes already in the caller's list do not sway the
// answer. A monitoring session or a running trend is reported alone; when the trend is idle the
// other reasons can add up. Besides answering, it refreshes the kept memory answers and can set
// m_recordAllowed again, so even a call with a null list has effects.
bool NxContextTrend::startRecordAllowed(QVector<short>* warnings, bool quickStart, bool ignoreMonitoring)
{
    QVector<short> local;
    if (!ignoreMonitoring && monitorStatus() != RECORDING_IDLE) {
        addWarning(&local, quickStart ? W_QS_MONITOR : W_MONITOR);
    } else if (m_recordingStatus == RECORDING_IDLE) {
        // A card found full may have room again.
        if (!m_recordAllowed && m_contextMgr != nullptr && m_contextMgr->cardRoomAgain())
            m_recordAllowed = true;
        if (!m_recordAllowed)
            addWarning(&local, quickStart ? W_QS_NOT_ALLOWED : W_NOT_ALLOWED);
        // Without a card the room is not judged, so the user sees the missing card and not a
        // memory warning as well.
        if (!sdCardMounted()) {
            addWarning(&local, quickStart ? W_QS_NO_CARD : W_NO_CARD);
        } else if (quickStart) {
            if (!updateMemoryStatusForQuickstart()) {
                addWarning(&local, W_QS_MEMORY);
                m_storedMemory = false;
            }
        } else if (!updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS)) {
            addWarning(&local, W_MEMORY);
        }
        if (inrushStatus() != RECORDING_IDLE)
            addWarning(&local, quickStart ? W_QS_INRUSH : W_INRUSH);
    } else {
        addWarning(&local, quickStart ? W_QS_RUNNING : W_RUNNING);
    }
    addWarnings(warnings, local);
    return local.isEmpty();
}

bool NxContextTrend::stopRecordAllowed(QVector<short>* warnings)
{
    if (monitorStatus() != RECORDING_IDLE) {
        // A monitoring session is the one refusal that leaves a code. A trend that is neither in
        // standby nor in progress gives a plain false.
        addWarning(warnings, W_MONITOR);
        return false;
    }
    return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
}

// Overwrites the stored programme with the quick start's values, so the caller keeps a copy first.
// It takes the configuration itself.
void NxContextTrend::computeQuickStartRecordParameters()
{
    auto configuration = Configuration::get();
    NxConf::NxConfTrendQuickstart* quick = configuration->trendQuickstart(false);
    NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
    const NxConf::AggregationPeriod period = NxConf::AggregationPeriod(quick->aggregationPeriod().value());
    // Nanoseconds become milliseconds, with 5000 as the floor: an aggregation of 200 ms gives 200
    // and is raised to 5000.
    const unsigned long long p = std::max<unsigned long long>(periodNs(period) / 1000000ULL, 5000ULL);
    unsigned long long d = quickDurationMs(quick);
    // A trend covers at least two periods. With a period of 600000 ms, a duration of 15 minutes,
    // 900000 ms, becomes 1200000 ms.
    if (d < 2 * p)
        d = 2 * p;
    QDateTime start;
    QDateTime stop;
    checkDateTime(&start, &stop, p, d, true, now());
    programme->setStart(stampOf(start));
    programme->setStopProgrammed(stampOf(stop));
    programme->setName(quick->name());
    programme->setAggregationPeriod(period);
    programme->setTrendConfigurationId(quickStartSetup(*quick));
}

NxConf::NxTrendNumberType::Enum NxContextTrend::quickStartSetup(NxConf::NxConfTrendQuickstart const& quick)
{
    // The quick start counts its set-ups from 1 and the enumeration from 0, so set-up 1 becomes
    // the value 0.
    return NxConf::NxTrendNumberType::Enum(int(quick.configUsed()) - 1);
}

// Checks the dates of the given programme, or of the stored one when the pointer is null, in which
// case it takes the configuration itself. The dates are read into locals that are not written
// back, so the programme keeps its dates and the caller learns just the outcome.
int NxContextTrend::checkDateTime(NxConf::NxConfProgTrend* programme)
{
    QDateTime start;
    QDateTime stop;
    unsigned long long m = PROGRAMME_PERIOD_MS;
    auto read = [&](NxConf::NxConfProgTrend* p) {
        m = checkPeriodMs(p->getAggregationPeriod());
        start = utcOf(p->getStart());
        stop = utcOf(p->getStopProgrammed());
    };
    if (programme == nullptr) {
        auto configuration = Configuration::get();
        read(configuration->progTrend(true));
    } else {
        read(programme);
    }
    return checkDateTime(&start, &stop, m, 0, false, now());
}

// Tells whether a trend with these dates and this period fits, using the set-up of the stored
// programme. The values go into a programme built here, so they can be tried without storing them.
// The answer is also kept in m_editedMemory.
bool NxContextTrend::checkMemorySize(QDateTime& start, QDateTime& stop, NxConf::AggregationPeriod period)
{
    NxConf::NxConfTrend setup;
    {
        auto configuration = Configuration::get();
        const auto number = configuration->progTrend(false)->getTrendConfigurationId();
        // The set-up is copied, so the estimate below runs after the configuration is released. If
        // the number matches no set-up, the default-built one is used.
        if (NxConf::NxConfTrend* chosen = configuration->trend(static_cast<signed char>(number), false))
            setup = *chosen;
    }
    NxConf::NxConfProgTrend programme;
    programme.setStart(stampOf(start));
    programme.setStopProgrammed(stampOf(stop));
    programme.setAggregationPeriod(period);
    m_editedMemory = NxAcquisition::NxProcessorTrend::DuringToSize(programme, setup, nullptr, nullptr);
    return m_editedMemory;
}

bool NxContextTrend::updateMemoryStatus(QDateTime* start, QDateTime* stop, NxConf::AggregationPeriod period)
{
    QDateTime s;
    QDateTime e;
    // With a null start the dates and the period all come from the stored programme, and the
    // period passed in is replaced. With a start but no stop, the stop equals the start. The
    // configuration is held inside the first branch and released before checkMemorySize takes it
    // again.
    if (start == nullptr) {
        auto configuration = Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        s = utcOf(programme->getStart());
        e = utcOf(programme->getStopProgrammed());
        period = programme->getAggregationPeriod();
    } else {
        s = *start;
        e = stop != nullptr ? *stop : *start;
    }
    m_storedMemory = checkMemorySize(s, e, period);
    return m_storedMemory;
}

bool NxContextTrend::checkMemorySizeQS()
{
    NxConf::NxConfTrend setup;
    NxConf::NxConfProgTrend programme;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfTrendQuickstart* quick = configuration->trendQuickstart(false);
        // The set-up the quick start records with, not the programme's.
        if (NxConf::NxConfTrend* chosen =
                configuration->trend(static_cast<signed char>(quickStartSetup(*quick)), false))
            setup = *chosen;
        const QDateTime start = now();
        // The start is simply now and the stop is now plus the chosen duration. These times serve
        // the estimate alone and are not stored.
        const QDateTime stop = start.addMSecs(static_cast<qint64>(quickDurationMs(quick)));
        programme.setStart(stampOf(start));
        programme.setStopProgrammed(stampOf(stop));
        programme.setAggregationPeriod(NxConf::AggregationPeriod(quick->aggregationPeriod().value()));
    }
    return NxAcquisition::NxProcessorTrend::DuringToSize(programme, setup, nullptr, nullptr);
}

bool NxContextTrend::updateMemoryStatusForQuickstart()
{
    // Kept for quickstartAllowed, which reads this member instead of making the estimate again.
    m_quickMemory = checkMemorySizeQS();
    return m_quickMemory;
}

// ---- warnings and status followers ----

void NxContextTrend::emitNewWarningsIf(bool changed)
{
    if (changed)
        emit newWarnings();
}

QVector<short> NxContextTrend::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    if (m_contextMgr == nullptr || m_contextMgr->getCurrentHistoryItem() == nullptr)
        return {};
    const NxTrendSubMode mode = currentStepSubMode();
    // During an edition the list is returned as it stands, because rebuilding it would wipe the
    // warnings on show.
    if (mode == NxTrendSubMode::Schedule && m_editionMode)
        return m_warnings;
    // The list is built anew for the step on show. On the schedule nothing is added, so outside an
    // edition it ends up empty.
    m_warnings.clear();
    switch (mode) {
    case NxTrendSubMode::RecordList:
        for (int index : m_recordList) {
            NxCamp::NxCampaign* campaign = getCampaign(index);
            if (campaign == nullptr)
                continue;
            // Full memory, an error, an automatic shutdown and a reached maximum number each have
            // their own code. Other ways of ending give no warning.
            switch (campaign->abort().value()) {
            case NxConf::STOP_TYPE_MEMORY_FULL:
                addWarning(1204);
                break;
            case NxConf::STOP_TYPE_ERROR:
                addWarning(1206);
                break;
            case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
                addWarning(1202);
                break;
            case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
                addWarning(1203);
                break;
            default:
                break;
            }
        }
        break;
    case NxTrendSubMode::RecordData:
        // While the campaign is still being parsed its error is not looked at, so no warning is
        // raised from a half-read recording.
        if (!m_campaignReader->isParsing()) {
            NxCamp::NxCampaign* campaign = getCampaign(-1);
            if (campaign != nullptr && campaign->getError() != NxCamp::CampaignNoError)
                addWarning(1200);
        }
        break;
    case NxTrendSubMode::RecordCurve: {
        NxCamp::NxCampaign* campaign = getCampaign(-1);
        if (campaign != nullptr && campaign->getError() != NxCamp::CampaignNoError)
            addWarning(1201);
        break;
    }
    default:
        break;
    }
    return m_warnings;
}

void NxContextTrend::updateWarning()
{
    checkWarnings(NxKeyboard::NxKey(32), true);
    emit newMenuButtons();
    emit newRecordData(false);
}

void NxContextTrend::manageExtractionError()
{
    // A failed extraction must not refuse the next one.
    m_extractor->status(true);
    updateWarning();
}

void NxContextTrend::updateRecordingStatus(NxRecordingStatus status)
{
    // Set ahead of the screen work because this slot is connected for the object's whole life. The
    // start and stop checks need the status even when the schedule is not shown.
    m_recordingStatus = status;
    if (currentStepSubMode() == NxTrendSubMode::Schedule) {
        if (status == RECORDING_IDLE) {
            m_selectedObjRow = ROW_START;
            emitNewWarningsIf(removeWarning(W_QS_RUNNING));
            // The clock has moved on while the trend was recording, so the stored dates are judged
            // again for the next start.
            m_dateTimeCheck = checkDateTime(static_cast<NxConf::NxConfProgTrend*>(nullptr));
        } else {
            // An edition still open is closed without storing its value, since the recording now
            // runs by the programme being edited.
            if (m_editionMode) {
                m_editionMode = false;
                emit editionModeSelected(false, false);
            }
            m_selectedObjRow = ROW_STOP;
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    // This rests on the order of the status values: those that come before standby empty the list,
    // while standby and those after it keep it.
    if (status < RECORDING_STANDBY)
        m_writtenFiles.clear();
    emit newRecordingStatus(scheduleHeld(status));
}

void NxContextTrend::updateRecordAllowed(bool allowed)
{
    m_recordAllowed = allowed;
    emit newMenuButtons();
    if (allowed) {
        // The two removals are done separately before the test. Written inside the condition, the
        // second would be skipped whenever the first had removed something.
        const bool a = removeWarning(W_NOT_ALLOWED);
        const bool b = removeWarning(W_QS_NOT_ALLOWED);
        emitNewWarningsIf(a || b);
    }
}

void NxContextTrend::updateMonitorRecordingStatus(NxRecordingStatus status)
{
    const NxTrendSubMode mode = currentStepSubMode();
    // On the list, the end of a monitoring session brings the schedule back and takes away the
    // warning that it was hidden.
    if (mode == NxTrendSubMode::RecordList && status == RECORDING_IDLE) {
        const bool was = removeWarning(W_SCHEDULE_HIDDEN);
        m_scheduleDisplay = true;
        emitNewWarningsIf(was);
        emit newMenuButtons();
    } else if (mode == NxTrendSubMode::Schedule) {
        if (status == RECORDING_IDLE) {
            const bool a = removeWarning(W_MONITOR);
            const bool b = removeWarning(W_QS_MONITOR);
            emitNewWarningsIf(a || b);
            emit newMenuButtons();
        } else if (status == RECORDING_STANDBY) {
            // A session entering standby takes the schedule off the screen: the edition is dropped
            // and the user goes back to the list.
            m_editionMode = false;
            enterSubMode(NxTrendSubMode::RecordList);
            if (m_contextMgr != nullptr)
                m_contextMgr->sendNewDisplay();
        }
    }
}

void NxContextTrend::updateInrushRecordingStatus(NxRecordingStatus status)
{
    if (currentStepSubMode() != NxTrendSubMode::Schedule)
        return;
    if (status == RECORDING_IDLE) {
        const bool a = removeWarning(W_INRUSH);
        const bool b = removeWarning(W_QS_INRUSH);
        emitNewWarningsIf(a || b);
    }
    // Sent for any new status, since an inrush recording that starts or ends changes whether the
    // trend may be started. The warning itself is added by the start check, not here.
    emit newMenuButtons();
}

// A card that arrives clears the missing-card warnings. When one goes, the screen leaves whatever
// showed its recordings: a monitoring trend goes back to the monitoring context, other steps go to
// the list, and the schedule stays.
void NxContextTrend::updateSdcardMounted(bool mounted)
{
    if (mounted) {
        const bool a = removeWarning(W_NO_CARD);
        const bool b = removeWarning(W_QS_NO_CARD);
        emitNewWarningsIf(a || b);
    } else if (m_recordingPath.contains(QStringLiteral("Monitoring"))) {
        if (m_contextMgr != nullptr) {
            m_contextMgr->switchDisplayContext(m_contextMgr->contextMonitor(), QVariant::fromValue(NxMonitorSubMode(2)),
                                               0, false);
            m_contextMgr->sendNewDisplay();
        }
    } else if (currentStepSubMode() != NxTrendSubMode::Schedule) {
        // The selection and the page are reset before the new scan, because they referred to
        // recordings on the card that has gone.
        enterSubMode(NxTrendSubMode::RecordList);
        m_selectedRecord = 0;
        m_recordListPage->reset();
        if (m_contextMgr != nullptr)
            m_contextMgr->sendNewDisplay();
        startCampaignScan(true, false);
    }
    // Both memory answers depend on the card, so they are worked out again in either case, before
    // the buttons that rely on them are refreshed.
    updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    updateMemoryStatusForQuickstart();
    emit newMenuButtons();
}

} // namespace NxCtx
