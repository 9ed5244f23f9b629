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
#include "Context/StateMachine/nxcontextstatemachines.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <algorithm>

namespace NxCtx {

namespace {

const auto contextTrendLogger = NX_LOGGER("NxContextTrend");

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;

constexpr short W_MEMORY = 1210;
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

constexpr int RESULT_DONE = 0;
constexpr int RESULT_UNKNOWN = 6;
constexpr int RESULT_REFUSED = 22;

// Period in ms for the date checks: never below a minute.
unsigned long long checkPeriodMs(NxConf::AggregationPeriod period)
{
    const unsigned long long ms = NxContextTrend::periodNs(period) / 1000000ULL;
    return std::max<unsigned long long>(ms, NxContextRecording::PROGRAMME_PERIOD_MS);
}

QDateTime utcOf(Nx::NxAdvancedTimeSpec const& time)
{
    QDateTime out;
    time.getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

Nx::NxAdvancedTimeSpec stampOf(QDateTime const& utc)
{
    Nx::NxAdvancedTimeSpec stamp;
    stamp.fromQDateTime(utc.toUTC());
    return stamp;
}

// Minutes, hours or days of a quick start, in ms.
unsigned long long quickDurationMs(NxConf::NxConfTrendQuickstart const* quick)
{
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
    m_cursorA = new NxCursorSet(m_pagesA, 0.0, 120.0);
    m_cursorB = new NxCursorSet(m_pagesB, 0.0, 119.0);
    m_cursorC = new NxCursorSet(m_pagesC, 0.0, 119.0);
    m_graphPage = m_pagesA;
    m_cursor = m_cursorA;

    if (Machines::isProvided()) {
        auto machines = Machines::get();
        m_recordingStatus = machines->trendState()->status();
        m_recordAllowed = machines->recordAllowed();
        m_monitorStatus = machines->monitorState()->status();
        m_inrushStatus = machines->inrushState()->status();
        connect(machines->trendState(), &NxRecordingState::newStatus, this, &NxContextTrend::updateRecordingStatus);
        // Kept here so that the start checks never take the state machines' lock: their
        // statuses are announced with it held.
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
    m_storedMemory = false;
    m_editedMemory = false;
    m_quickMemory = false;
}

void NxContextTrend::activate()
{
    checkWarnings(NxKeyboard::NxKey(32), true);
    emit newWarnings();
    for (QMetaObject::Connection const& c : m_activeConnections)
        disconnect(c);
    m_activeConnections.clear();
    auto keep = [this](QMetaObject::Connection c) { m_activeConnections << c; };

    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr) {
        using K = NxKeyboard::NxKeyboardMgr;
        K* k = m_contextMgr->keyboard();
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
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextTrend::updateRecordList));
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextTrend::updateRecordData));
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextTrend::manageParserError));
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::newDataStatus, this, &NxContextTrend::updateRecordCurve));
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::extractionError, this,
                 &NxContextTrend::manageExtractionError));
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        keep(connect(machines->monitorState(), &NxRecordingState::newStatus, this,
                     &NxContextTrend::updateMonitorRecordingStatus));
        keep(connect(machines->inrushState(), &NxRecordingState::newStatus, this,
                     &NxContextTrend::updateInrushRecordingStatus));
    }
}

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
    return m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr &&
           m_contextMgr->contextDevice()->sdcardIsMounted();
}

bool NxContextTrend::recordingStatus() const
{
    return m_recordingStatus != RECORDING_IDLE || monitorStatus() != RECORDING_IDLE || inrushStatus() != RECORDING_IDLE;
}

bool NxContextTrend::startAllowed() const
{
    return m_storedMemory && m_recordAllowed && m_dateTimeCheck == DATES_ACCEPTED && !recordingStatus();
}

bool NxContextTrend::quickstartAllowed() const
{
    return m_quickMemory && m_recordAllowed && !recordingStatus();
}

// ---- start and stop ----

void NxContextTrend::finishRequest(bool hadWarnings, int result)
{
    if (result == RESULT_DONE && !hadWarnings)
        return;
    emit newWarnings();
    emit newObjectSelected(0, 0);
    emit newMenuButtons();
}

int NxContextTrend::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    const bool hadWarnings = clearWarnings();
    int result = RESULT_DONE;
    NxContextTrendRecording* controller = m_contextMgr != nullptr ? m_contextMgr->contextTrendRecording() : nullptr;

    switch (value) {
    case REQUEST_START: {
        {
            auto configuration = Configuration::get();
            NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
            m_dateTimeCheck = checkDateTimeValidity(programme, nullptr, nullptr,
                                                    checkPeriodMs(programme->getAggregationPeriod()), now());
        }
        if (!startRecordAllowed(&m_warnings, false, false)) {
            result = RESULT_REFUSED;
        } else if (m_dateTimeCheck != DATES_ACCEPTED) {
            // The stored dates were corrected: the next request starts.
            m_dateTimeCheck = DATES_ACCEPTED;
            result = RESULT_REFUSED;
        } else if (controller == nullptr || controller->startTrend() != 0) {
            result = RESULT_REFUSED;
        }
        break;
    }
    case REQUEST_QUICK_START:
        if (!recordingStatus()) {
            computeQuickStartRecordParameters();
            m_dateTimeCheck = DATES_ACCEPTED;
        }
        if (!startRecordAllowed(&m_warnings, true, false))
            result = RESULT_REFUSED;
        else if (controller == nullptr || controller->startTrend() != 0)
            result = RESULT_REFUSED;
        break;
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
        QStringList codes;
        for (short w : m_warnings)
            codes << QString::number(w);
        NX_INFO(contextTrendLogger, "trend request {} refused ({}), warnings {}", value, result,
                codes.join(QLatin1Char(' ')));
    } else {
        NX_INFO(contextTrendLogger, "trend request {} done", value);
    }
    finishRequest(hadWarnings, result);
    return result;
}

int NxContextTrend::restartRecording()
{
    int check = START_MOVED | STOP_MOVED;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
        check =
            checkDateTimeValidity(programme, nullptr, nullptr, checkPeriodMs(programme->getAggregationPeriod()), now());
    }
    if (check == DATES_ACCEPTED || check == START_MOVED)
        return execControlPanelRequest(0, REQUEST_START, nullptr);
    return RESULT_DONE;
}

bool NxContextTrend::startRecordAllowed(QVector<short>* warnings, bool quickStart, bool ignoreMonitoring)
{
    QVector<short> local;
    if (!ignoreMonitoring && monitorStatus() != RECORDING_IDLE) {
        addWarning(&local, quickStart ? W_QS_MONITOR : W_MONITOR);
    } else if (m_recordingStatus == RECORDING_IDLE) {
        if (!m_recordAllowed)
            addWarning(&local, quickStart ? W_QS_NOT_ALLOWED : W_NOT_ALLOWED);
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
        addWarning(warnings, W_MONITOR);
        return false;
    }
    return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
}

void NxContextTrend::computeQuickStartRecordParameters()
{
    auto configuration = Configuration::get();
    NxConf::NxConfTrendQuickstart* quick = configuration->trendQuickstart(false);
    NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
    const NxConf::AggregationPeriod period = NxConf::AggregationPeriod(quick->aggregationPeriod().value());
    const unsigned long long p = std::max<unsigned long long>(periodNs(period) / 1000000ULL, 5000ULL);
    unsigned long long d = quickDurationMs(quick);
    if (d < 2 * p)
        d = 2 * p;
    QDateTime start;
    QDateTime stop;
    checkDateTime(&start, &stop, p, d, true, now());
    programme->setStart(stampOf(start));
    programme->setStopProgrammed(stampOf(stop));
    programme->setName(quick->name());
    programme->setAggregationPeriod(period);
    programme->setTrendConfigurationId(NxConf::NxTrendNumberType::Enum(int(quick->configUsed()) - 1));
}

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

bool NxContextTrend::checkMemorySize(QDateTime& start, QDateTime& stop, NxConf::AggregationPeriod period)
{
    NxConf::NxConfTrend setup;
    {
        auto configuration = Configuration::get();
        const auto number = configuration->progTrend(false)->getTrendConfigurationId();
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
        // The programmed set-up number, as the schedule shows it.
        const auto number = configuration->progTrend(false)->getTrendConfigurationId();
        if (NxConf::NxConfTrend* chosen = configuration->trend(static_cast<signed char>(number), false))
            setup = *chosen;
        const QDateTime start = now();
        const QDateTime stop = start.addMSecs(static_cast<qint64>(quickDurationMs(quick)));
        programme.setStart(stampOf(start));
        programme.setStopProgrammed(stampOf(stop));
        programme.setAggregationPeriod(NxConf::AggregationPeriod(quick->aggregationPeriod().value()));
    }
    return NxAcquisition::NxProcessorTrend::DuringToSize(programme, setup, nullptr, nullptr);
}

bool NxContextTrend::updateMemoryStatusForQuickstart()
{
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
    if (mode == NxTrendSubMode::Schedule && m_editionMode)
        return m_warnings;
    m_warnings.clear();
    switch (mode) {
    case NxTrendSubMode::RecordList:
        for (int index : m_recordList) {
            NxCamp::NxCampaign* campaign = getCampaign(index);
            if (campaign == nullptr)
                continue;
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
    m_recordingStatus = status;
    if (currentStepSubMode() == NxTrendSubMode::Schedule) {
        if (status == RECORDING_IDLE) {
            m_selectedObjRow = ROW_START;
            emitNewWarningsIf(removeWarning(W_QS_RUNNING));
            m_dateTimeCheck = checkDateTime(static_cast<NxConf::NxConfProgTrend*>(nullptr));
        } else {
            if (m_editionMode) {
                m_editionMode = false;
                emit editionModeSelected(false, false);
            }
            m_selectedObjRow = ROW_STOP;
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    if (status < RECORDING_STANDBY)
        m_writtenFiles.clear();
    emit newRecordingStatus(status > RECORDING_IDLE);
}

void NxContextTrend::updateRecordAllowed(bool allowed)
{
    m_recordAllowed = allowed;
    emit newMenuButtons();
    if (allowed) {
        const bool a = removeWarning(W_NOT_ALLOWED);
        const bool b = removeWarning(W_QS_NOT_ALLOWED);
        emitNewWarningsIf(a || b);
    }
}

void NxContextTrend::updateMonitorRecordingStatus(NxRecordingStatus status)
{
    const NxTrendSubMode mode = currentStepSubMode();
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
    emit newMenuButtons();
}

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
        enterSubMode(NxTrendSubMode::RecordList);
        m_selectedRecord = 0;
        m_recordListPage->reset();
        if (m_contextMgr != nullptr)
            m_contextMgr->sendNewDisplay();
        startCampaignScan(true, false);
    }
    updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    updateMemoryStatusForQuickstart();
    emit newMenuButtons();
}

// ---- schedule ----

void NxContextTrend::loadPopUpDate(QDateTime const& local)
{
    NxConf::NxDateFormat dateFormat;
    NxConf::NxTimeFormat timeFormat;
    {
        auto configuration = Configuration::get();
        dateFormat = configuration->dateTime(false)->dateFormat();
        timeFormat = configuration->dateTime(false)->timeFormat();
    }
    m_popUpValue->setDateTime(local, dateFormat, timeFormat);
}

QDateTime NxContextTrend::popUpDate() const
{
    return m_popUpValue->getDateTime();
}

void NxContextTrend::scheduleMoveRow(int delta)
{
    if (m_recordingStatus != RECORDING_IDLE || m_editionMode)
        return;
    int row = int(m_selectedObjRow) + delta;
    if (row < ROW_SETUP)
        row = ROW_NAME;
    if (row > ROW_NAME)
        row = ROW_SETUP;
    m_selectedObjRow = uint8_t(row);
    emit newObjectSelected(0, 0);
}

void NxContextTrend::scheduleLeftRight(bool right)
{
    NxConf::NxConfProgTrend copy;
    int check = 0;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        if (m_selectedObjRow == ROW_SETUP) {
            int n = int(programme->getTrendConfigurationId()) + (right ? 1 : -1);
            if (n < NxConf::NxTrendNumberType::TREND_1)
                n = NxConf::NxTrendNumberType::TREND_4;
            if (n > NxConf::NxTrendNumberType::TREND_4)
                n = NxConf::NxTrendNumberType::TREND_1;
            programme->setTrendConfigurationId(NxConf::NxTrendNumberType::Enum(n));
        } else if (m_selectedObjRow == ROW_PERIOD) {
            int p = int(programme->getAggregationPeriod()) + (right ? 1 : -1);
            if (p < NxConf::AGGREGATION_200MS)
                p = 19;
            if (p > 19)
                p = NxConf::AGGREGATION_200MS;
            programme->setAggregationPeriod(NxConf::AggregationPeriod(p));
        }
        copy = *programme;
    }
    if (right) {
        QDateTime start = utcOf(copy.getStart());
        QDateTime stop = utcOf(copy.getStopProgrammed());
        check = checkDateTime(&start, &stop, checkPeriodMs(copy.getAggregationPeriod()), 0, false, now());
    } else {
        check = checkDateTime(&copy);
    }
    m_dateTimeCheck = check;
    if (check == DATES_ACCEPTED)
        updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    emit newMenuButtons();
}

void NxContextTrend::scheduleEditCycle()
{
    NxConf::NxConfProgTrend copy;
    NxTools::NxDateTimeZone zone;
    {
        auto configuration = Configuration::get();
        copy = *configuration->progTrend(false);
        NxConf::NxConfDateTime* dt = configuration->dateTime(false);
        zone = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime());
    }
    emit enterKeySelected(false, false);
    const uint8_t row = m_selectedObjRow;
    bool stopStored = false;

    // In UTC; invalid when the typed time does not exist, even an hour earlier.
    auto edited = [this, &zone]() -> QDateTime { return zone.typedLocalToUtc(popUpDate()); };

    if (row == ROW_START && m_editionMode) {
        QDateTime s = edited();
        if (s.isValid()) {
            checkDateTime(&s, nullptr, PROGRAMME_PERIOD_MS, 0, true, now());
            copy.setStart(stampOf(s));
            m_dateTimeCheck = checkDateTime(&copy);
            if (m_dateTimeCheck == DATES_ACCEPTED) {
                QDateTime stop = utcOf(copy.getStopProgrammed());
                updateMemoryStatus(&s, &stop, copy.getAggregationPeriod());
                emit newMenuButtons();
            }
            auto configuration = Configuration::get();
            configuration->progTrend(true)->setStart(stampOf(s));
        }
    } else if (row == ROW_START) {
        loadPopUpDate(zone.utcToLocal(utcOf(copy.getStart())));
    } else if (row == ROW_STOP && m_editionMode) {
        QDateTime e = edited();
        if (e.isValid()) {
            copy.setStopProgrammed(stampOf(e));
            m_dateTimeCheck = checkDateTime(&copy);
            if (m_dateTimeCheck == DATES_ACCEPTED) {
                QDateTime start = utcOf(copy.getStart());
                updateMemoryStatus(&start, &e, copy.getAggregationPeriod());
                emit newMenuButtons();
            }
            if (m_editedMemory) {
                if (m_contextMgr != nullptr && m_contextMgr->contextFpga() != nullptr)
                    m_contextMgr->contextFpga()->setFpgaStopProgrammedTrend(stampOf(e).toTimeSpec());
                auto configuration = Configuration::get();
                configuration->progTrend(true)->setStopProgrammed(stampOf(e));
                stopStored = true;
            }
        }
    } else if (row == ROW_STOP) {
        loadPopUpDate(zone.utcToLocal(utcOf(copy.getStopProgrammed())));
    }

    if (row != ROW_SETUP && row != ROW_PERIOD) {
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
    }
    if (stopStored)
        emit newStopProgrammed();
}

void NxContextTrend::scheduleLiveEstimate()
{
    if (m_selectedObjRow != ROW_START && m_selectedObjRow != ROW_STOP)
        return;
    NxTools::NxDateTimeZone zone;
    QDateTime start;
    QDateTime stop;
    NxConf::AggregationPeriod period = NxConf::AGGREGATION_200MS;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfDateTime* dt = configuration->dateTime(false);
        zone = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime());
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        start = utcOf(programme->getStart());
        stop = utcOf(programme->getStopProgrammed());
        period = programme->getAggregationPeriod();
    }
    const QDateTime edited = zone.localToUtc(popUpDate());
    if (m_selectedObjRow == ROW_START)
        start = edited;
    else
        stop = edited;
    const bool fits = checkMemorySize(start, stop, period);
    if (fits)
        removeWarning(W_MEMORY);
    else
        addWarning(W_MEMORY);
    emit newMemoryStatus(fits);
}

// ---- keys ----

void NxContextTrend::manageEnterKeyPressed()
{
    emit enterKeySelected(true, false);
    emitNewWarningsIf(clearWarnings());
    if (currentStepSubMode() == NxTrendSubMode::Schedule && !m_editionMode &&
        (m_selectedObjRow == ROW_START || m_selectedObjRow == ROW_STOP) && !m_storedMemory)
        addWarning(W_MEMORY);
}

void NxContextTrend::manageEnterKeyReleased()
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        scheduleEditCycle();
        break;
    case NxTrendSubMode::RecordList:
        recordListEnter();
        break;
    default:
        break;
    }
}

void NxContextTrend::manageBackKeyPressed()
{
    if (m_editionMode)
        emit backKeySelected(true, false);
    emitNewWarningsIf(clearWarnings());
    if (m_deleteSelected) {
        emit newMenuButtonHighlighting(6, false);
        emit deleteRequested(false);
    }
}

void NxContextTrend::manageBackKeyReleased()
{
    if (m_deleteSelected) {
        m_deleteSelected = false;
        return;
    }
    if (m_editionMode) {
        m_editionMode = false;
        emit backKeySelected(false, false);
        emit editionModeSelected(false, false);
        emit newMenuButtons();
    }
}

void NxContextTrend::manageUpKeyPressed() { upDownPressed(true); }
void NxContextTrend::manageDownKeyPressed() { upDownPressed(false); }
void NxContextTrend::manageUpKeyReleased() { upDownReleased(true); }
void NxContextTrend::manageDownKeyReleased() { upDownReleased(false); }

void NxContextTrend::upDownPressed(bool up)
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        if (m_editionMode)
            emitUpDownSelected(up, true);
        else if (m_recordingStatus == RECORDING_IDLE)
            emitNewWarningsIf(clearWarnings());
        break;
    case NxTrendSubMode::RecordList:
        clearDeleteStatus();
        break;
    case NxTrendSubMode::RecordCurve:
        clearDeleteStatus();
        emitFilterUpDownSelected(up, true);
        if (m_graphicMode == EnergyRange)
            emit newMenuButtonHighlighting(3, false);
        break;
    default:
        break;
    }
}

void NxContextTrend::upDownReleased(bool up)
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME) {
                stepPopUpValue(up);
                emitUpDownSelected(up, false);
                scheduleLiveEstimate();
            }
        } else {
            scheduleMoveRow(up ? -1 : 1);
        }
        break;
    case NxTrendSubMode::RecordList:
        recordListUpDown(up);
        break;
    case NxTrendSubMode::RecordCurve:
        curveFilter(up ? -1 : 1);
        emitFilterUpDownSelected(up, false);
        break;
    default:
        break;
    }
}

void NxContextTrend::manageLeftKeyPressed() { leftRightPressed(false); }
void NxContextTrend::manageRightKeyPressed() { leftRightPressed(true); }
void NxContextTrend::manageLeftKeyReleased() { leftRightReleased(false); }
void NxContextTrend::manageRightKeyReleased() { leftRightReleased(true); }

void NxContextTrend::leftRightPressed(bool right)
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (m_editionMode) {
            emitLeftRightSelected(right, true);
        } else if (m_selectedObjRow == ROW_SETUP || m_selectedObjRow == ROW_PERIOD) {
            emitLeftRightSelected(right, true);
            emitNewWarningsIf(clearWarnings());
        }
    } else if (mode == NxTrendSubMode::RecordCurve) {
        curveMove(right, 1.0, true);
    }
}

// Held on the schedule's period row, the left key alone re-estimates the memory of a 200 ms period.
void NxContextTrend::manageLeftKeyRepeated()
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule && !m_editionMode && m_selectedObjRow == ROW_PERIOD)
        updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    else if (mode == NxTrendSubMode::RecordCurve)
        curveMove(false, 6.0, false);
}

void NxContextTrend::manageRightKeyRepeated()
{
    if (currentStepSubMode() == NxTrendSubMode::RecordCurve)
        curveMove(true, 6.0, false);
}

void NxContextTrend::leftRightReleased(bool right)
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME)
                movePopUpCursor(right);
        } else {
            scheduleLeftRight(right);
        }
        emitLeftRightSelected(right, false);
    } else if (mode == NxTrendSubMode::RecordCurve) {
        if (right)
            emit cursorRightSelected(false);
        else
            emit cursorLeftSelected(false);
    }
}

void NxContextTrend::manageObjectPressed(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (m_recordingStatus != RECORDING_IDLE || m_editionMode)
            return;
        if (row != m_selectedObjRow && row >= ROW_SETUP && row <= ROW_NAME) {
            m_selectedObjRow = row;
            emit newObjectSelected(0, 0);
        }
        emitNewWarningsIf(clearWarnings());
    } else if (mode == NxTrendSubMode::RecordList) {
        if (row != m_selectedRecord && row >= 1 && row <= m_recordList.size()) {
            m_selectedRecord = row;
            emit newRecordSelected();
            clearDeleteStatus();
            emit newMenuButtons();
        }
    }
}

// Soft keys: each sub-mode has its own.

void NxContextTrend::softKey(int key, bool pressed)
{
    if (!pressed && key == 8)
        emit newMenuButtonHighlighting(7, false);
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        scheduleSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordList:
        recordListSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordData:
        recordDataSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordCurve:
        curveSoftKey(key, pressed);
        break;
    default:
        break;
    }
}

void NxContextTrend::scheduleSoftKey(int key, bool pressed)
{
    if (m_editionMode) {
        if (m_selectedObjRow != ROW_NAME || key < 2 || key > 5)
            return;
        if (pressed) {
            emit newMenuButtonHighlighting(uint8_t(key - 1), true);
            return;
        }
        if (key >= 4)
            emit newMenuButtonHighlighting(uint8_t(key - 1), false);
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(20 + key));
        if (key <= 3)
            emit newMenuButtons();
        return;
    }
    if (key != 1 && key != 2 && key != 5 && key != 8)
        return;
    if (pressed) {
        emitNewWarningsIf(clearWarnings());
        emit newMenuButtonHighlighting(uint8_t(key - 1), true);
        if (key == 1)
            emit newMenuButtonHighlighting(5, false);
        return;
    }
    switch (key) {
    case 1:
        emit newMenuButtonHighlighting(0, false);
        emit setupShortcutRequest(NxConfigSubMode(18));
        break;
    case 2:
        emit newMenuButtonHighlighting(1, false);
        execControlPanelRequest(0, REQUEST_QUICK_START, nullptr);
        break;
    case 5:
        enterSubMode(NxTrendSubMode::RecordList);
        m_selectedRecord = 0;
        m_recordListPage->reset();
        if (m_contextMgr != nullptr)
            m_contextMgr->sendNewDisplay();
        startCampaignScan(false, false);
        break;
    case 8:
        if (m_recordingStatus == RECORDING_IDLE || monitorStatus() != RECORDING_IDLE)
            execControlPanelRequest(0, REQUEST_START, nullptr);
        else
            execControlPanelRequest(0, REQUEST_STOP, nullptr);
        break;
    default:
        break;
    }
}

void NxContextTrend::manageMenu1KeyPressed()
{
    softKey(1, true);
}
void NxContextTrend::manageMenu1KeyReleased()
{
    softKey(1, false);
}
void NxContextTrend::manageMenu2KeyPressed()
{
    softKey(2, true);
}
void NxContextTrend::manageMenu2KeyReleased()
{
    softKey(2, false);
}
void NxContextTrend::manageMenu3KeyPressed()
{
    softKey(3, true);
}
void NxContextTrend::manageMenu3KeyReleased()
{
    softKey(3, false);
}
void NxContextTrend::manageMenu4KeyPressed()
{
    softKey(4, true);
}
void NxContextTrend::manageMenu4KeyReleased()
{
    softKey(4, false);
}
void NxContextTrend::manageMenu5KeyPressed()
{
    softKey(5, true);
}
void NxContextTrend::manageMenu5KeyReleased()
{
    softKey(5, false);
}
void NxContextTrend::manageMenu6KeyPressed()
{
    softKey(6, true);
}
void NxContextTrend::manageMenu6KeyReleased()
{
    softKey(6, false);
}
void NxContextTrend::manageMenu7KeyPressed()
{
    softKey(7, true);
}
void NxContextTrend::manageMenu7KeyReleased()
{
    softKey(7, false);
}
void NxContextTrend::manageMenu8KeyPressed()
{
    softKey(8, true);
}
void NxContextTrend::manageMenu8KeyReleased()
{
    softKey(8, false);
}

} // namespace NxCtx
