/*
 * Runs the monitoring session from its schedule page, the control panel and the restart: it judges
 * whether a start is possible, loads the session's profile, derives the alarm, transient and trend
 * programmes and hands over to the recording controller. A start is checked in stages, and a
 * refusal after loading undoes what the earlier stages changed. Queued status signals keep
 * m_recordingStatus and the warnings current, and the memory flags hold the last card estimates.
 * Acquisition events feed the campaign reader behind the record pages. Configuration handles are
 * kept in short scopes because other contexts take their own.
 */
#include "Context/Recording/nxcontextmonitor.h"

#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfmonitorextra.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxprogrammekept.h"
#include "Context/Recording/nxstartrefusal.h"
#include "Context/nxcontexthistoryitem.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"

#include <QTimer>

namespace NxCtx {

namespace nx_contextmonitor {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;

// Given to checkWarnings when the warnings are worked out again without a key event, as activate
// and updateWarnings do.
const NxKeyboard::NxKey tc_c_monitorNoKey = NxKeyboard::NxKey(32);
// Answer of execControlPanelRequest to a value that is neither start, quick start nor stop.
constexpr int tc_c_monitorParameterNotAllowed = 6;
// Period given to checkDateTime for a quick start; a programmed start is checked with
// PROGRAMME_PERIOD_MS instead.
constexpr unsigned long long tc_c_monitorQuickStartPeriodMs = 5000;
constexpr unsigned short tc_c_monitorMaxAlarms = 20000;
constexpr unsigned short tc_c_monitorTransientCount = 1000;
// A session whose profile judges against other nominal voltages than the detection's: the
// profile cannot be taken on as it is ("configuration loading has failed").
constexpr short tc_c_monitorNominalsDiffer = 971;
// The same disagreement met by a quick start; nominalsAgree picks between the two codes.
constexpr short tc_c_monitorQuickNominalsDiffer = 977;
// The schedule page found the programmed profile unreadable.
constexpr short tc_c_monitorProfileUnreadable = 972;
// Nominals within 1 % agree: a profile derives one voltage from the other (230 V gives
// 398 V) where the network names 400 V.
constexpr unsigned tc_c_monitorNominalTolerancePercent = 1;

// What each warning of a refused start says in the log (programmed start, then quick start).
const NxRefusalReason tc_c_monitorRefusals[] = {
    {973, "recording not allowed", true},
    {978, "recording not allowed", true},
    {975, "no SD card", false},
    {980, "no SD card", false},
    {970, "the alarm recording is running", false},
    {976, "the alarm recording is running", false},
    {988, "the transient recording is running", false},
    {982, "the transient recording is running", false},
    {989, "the trend recording is running", false},
    {983, "the trend recording is running", false},
    {974, "an inrush recording is running", false},
    {979, "an inrush recording is running", false},
    {1210, "the session does not fit on the card", false},
    {1216, "the session does not fit on the card", false},
    {985, "a monitoring session is running", false},
    {981, "a monitoring session is running", false},
};

// Compares in whole numbers, without division. With 400 V detected, 398 V gives a gap of 2 and 200
// <= 400, so it agrees; 395 V gives 500 > 400 and does not. With 0 V detected only 0 V agrees.
bool monitorNominalAgrees(unsigned judged, unsigned detected)
{
    // The smaller is taken from the larger because an unsigned difference would wrap round to a
    // huge gap.
    const unsigned long long gap = judged > detected ? judged - detected : detected - judged;
    return gap * 100ULL <= static_cast<unsigned long long>(detected) * tc_c_monitorNominalTolerancePercent;
}

// Milliseconds of one unit of a quick-start duration: hours, days, otherwise minutes.
unsigned long long monitorUnitMs(NxConf::NxDurationUnit unit)
{
    if (unit == NxConf::DURATION_UNIT_HOUR)
        return 3600000ULL;
    if (unit == NxConf::DURATION_UNIT_DAY)
        return 86400000ULL;
    return 60000ULL;
}

} // namespace nx_contextmonitor

using namespace nx_contextmonitor;

// Every time check here reads m_clock, which gives UTC, and deferred calls go through
// m_delayedCall. A new time comparison should use m_clock too, or it could disagree with the
// others.
NxContextMonitor::NxContextMonitor(NxContextMgr* manager)
    : NxContextRecording(manager, QStringLiteral("Monitoring")),
      NxContextNavigable<NxMonitorSubMode>(MONITOR_SUBMODE_NONE),
      m_clock([] { return QDateTime::currentDateTimeUtc(); }),
      m_delayedCall([this](int delayMs, std::function<void()> call) {
          // At once after what is queued already, as a posted event.
          if (delayMs == 0)
              QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
          else
              QTimer::singleShot(delayMs, this, std::move(call));
      }),
      m_logger(NX_LOGGER("NxContextMonitor"))
{
    m_valid = true;
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The reader is given the parser and the remover, so both have to exist before it.
    m_campaignReader = new NxCamp::NxCampaignReaderMonitor(m_campaignParser, m_campaignRemover);
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // The current status and gate are read once here, since the signals connected below tell
        // only later changes. These connections are not dropped by deactivate, so the session is
        // followed even while its screen is closed.
        m_recordingStatus = machines->monitorState()->status();
        m_recAllowed = machines->recordAllowed();
        connect(machines->monitorState(), &NxRecordingState::newStatus, this, &NxContextMonitor::updateRecordingStatus,
                Qt::QueuedConnection);
        // Told on this thread once the state machines are released, each change in its turn: a
        // start that waited behind a profile's save finds the gate as the save left it, not as
        // it began.
        connect(&*machines, &NxContextStateMachines::newRecordAllowed, this, &NxContextMonitor::updateRecordAllowed);
    }
    m_selectedObjRow = ROW_START;
    m_popUpValue = new NxPopUpValue();
}

NxContextMonitor::~NxContextMonitor() = default;

void NxContextMonitor::init()
{
    // The selection goes back to its start and all memory estimates to "does not fit".
    // quickstartAllowed therefore answers no until updateMemoryStatusForQuickstart has found room.
    m_recordListPage->reset();
    m_selectedRecord = 1;
    m_selectedObjRow = 0;
    m_selectedObjColumn = 0;
    m_editionMode = false;
    m_deleteSelected = false;
    m_scheduleDisplay = false;
    m_memoryRecheck = false;
    m_memoryOk = false;
    m_editMemoryOk = false;
    m_quickStartMemoryOk = false;
}

bool NxContextMonitor::currentSubMode(NxMonitorSubMode* out) const
{
    // Without a manager the answer is false and out is left untouched, which is why callers preset
    // it to MONITOR_SUBMODE_NONE.
    return m_contextMgr != nullptr && m_contextMgr->currentSubMode(this, *out);
}

NxView::NxDisp::NxDisplayId NxContextMonitor::displayId()
{
    NxMonitorSubMode mode = MONITOR_SUBMODE_NONE;
    if (currentSubMode(&mode)) {
        if (mode == MONITOR_SUBMODE_RECORD_LIST)
            return NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST;
        if (mode == MONITOR_SUBMODE_RECORD_DATA)
            return NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA;
    }
    // The schedule is the fallback: it is shown for any sub-mode other than the two record pages,
    // and when no sub-mode is known.
    return NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE;
}

void NxContextMonitor::activate()
{
    // Warnings are worked out and announced on every activation, even when the connections below
    // are already in place.
    checkWarnings(tc_c_monitorNoKey, true);
    emit newWarnings();
    // Qt would accept the same connection twice and then run each key handler twice, so
    // m_connected lets this part run once until deactivate. Without a manager the flag stays false
    // and a later activation tries again.
    if (m_connected || m_contextMgr == nullptr)
        return;
    m_connected = true;
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard()) {
        using K = NxKeyboard::NxKeyboardMgr;
        connect(k, &K::upKeyPressed, this, &NxContextMonitor::manageUpKeyPressed);
        connect(k, &K::upKeyReleased, this, &NxContextMonitor::manageUpKeyReleased);
        connect(k, &K::downKeyPressed, this, &NxContextMonitor::manageDownKeyPressed);
        connect(k, &K::downKeyReleased, this, &NxContextMonitor::manageDownKeyReleased);
        connect(k, &K::leftKeyPressed, this, &NxContextMonitor::manageLeftKeyPressed);
        connect(k, &K::leftKeyReleased, this, &NxContextMonitor::manageLeftKeyReleased);
        connect(k, &K::rightKeyPressed, this, &NxContextMonitor::manageRightKeyPressed);
        connect(k, &K::rightKeyReleased, this, &NxContextMonitor::manageRightKeyReleased);
        connect(k, &K::enterKeyPressed, this, &NxContextMonitor::manageEnterKeyPressed);
        connect(k, &K::enterKeyReleased, this, &NxContextMonitor::manageEnterKeyReleased);
        connect(k, &K::backKeyPressed, this, &NxContextMonitor::manageBackKeyPressed);
        connect(k, &K::backKeyReleased, this, &NxContextMonitor::manageBackKeyReleased);
        connect(k, &K::menu1KeyPressed, this, &NxContextMonitor::manageMenu1KeyPressed);
        connect(k, &K::menu1KeyReleased, this, &NxContextMonitor::manageMenu1KeyReleased);
        connect(k, &K::menu2KeyPressed, this, &NxContextMonitor::manageMenu2KeyPressed);
        connect(k, &K::menu2KeyReleased, this, &NxContextMonitor::manageMenu2KeyReleased);
        connect(k, &K::menu3KeyPressed, this, &NxContextMonitor::manageMenu3KeyPressed);
        connect(k, &K::menu3KeyReleased, this, &NxContextMonitor::manageMenu3KeyReleased);
        connect(k, &K::menu4KeyPressed, this, &NxContextMonitor::manageMenu4KeyPressed);
        connect(k, &K::menu4KeyReleased, this, &NxContextMonitor::manageMenu4KeyReleased);
        connect(k, &K::menu5KeyPressed, this, &NxContextMonitor::manageMenu5KeyPressed);
        connect(k, &K::menu5KeyReleased, this, &NxContextMonitor::manageMenu5KeyReleased);
        connect(k, &K::menu6KeyPressed, this, &NxContextMonitor::manageMenu6KeyPressed);
        connect(k, &K::menu6KeyReleased, this, &NxContextMonitor::manageMenu6KeyReleased);
        connect(k, &K::menu7KeyPressed, this, &NxContextMonitor::manageMenu7KeyPressed);
        connect(k, &K::menu7KeyReleased, this, &NxContextMonitor::manageMenu7KeyReleased);
        connect(k, &K::menu8KeyPressed, this, &NxContextMonitor::manageMenu8KeyPressed);
        connect(k, &K::menu8KeyReleased, this, &NxContextMonitor::manageMenu8KeyReleased);
        connect(k, &K::objectPressed, this, &NxContextMonitor::manageObjectPressed);
    }
    if (NxContextDevice* device = m_contextMgr->contextDevice())
        connect(device, &NxContextDevice::setSdCardMounted, this, &NxContextMonitor::updateSdcardMounted);
    // Two slots follow the same signal. Qt calls directly connected slots in the order of
    // connection, so the list is brought up to date before the data page.
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateRecordList);
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateRecordData);
    connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::manageParserError);
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // The other kinds are followed only while this context is active. Queued delivery runs the
        // slots from this object's event loop and not inside the emitter's call.
        connect(machines->alarmState(), &NxRecordingState::newStatus, this,
                &NxContextMonitor::updateAlarmRecordingStatus, Qt::QueuedConnection);
        connect(machines->transientState(), &NxRecordingState::newStatus, this,
                &NxContextMonitor::updateTransientRecordingStatus, Qt::QueuedConnection);
        connect(machines->trendState(), &NxRecordingState::newStatus, this,
                &NxContextMonitor::updateTrendRecordingStatus, Qt::QueuedConnection);
        connect(machines->inrushState(), &NxRecordingState::newStatus, this,
                &NxContextMonitor::updateInrushRecordingStatus, Qt::QueuedConnection);
    }
    // The folders are listed again at each opening, so profiles added or removed since then are
    // seen.
    if (Configuration::isProvided())
        Configuration::get()->scanMonitorConfigFiles(true);
}

void NxContextMonitor::deactivate()
{
    // Mirrors the guard of activate: without a connection made there is nothing to undo, and a
    // second call does nothing.
    if (!m_connected || m_contextMgr == nullptr)
        return;
    m_connected = false;
    // Drops every connection from the keyboard to this object at once, so a key added in activate
    // needs no line of its own here.
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard())
        k->disconnect(this);
    if (NxContextDevice* device = m_contextMgr->contextDevice())
        disconnect(device, &NxContextDevice::setSdCardMounted, this, &NxContextMonitor::updateSdcardMounted);
    disconnect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateRecordList);
    disconnect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextMonitor::updateRecordData);
    disconnect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextMonitor::manageParserError);
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // Only the four kinds are let go. The session's own state machine, monitorState, stays
        // connected so that m_recordingStatus does not go stale while the screen is closed.
        machines->alarmState()->disconnect(this);
        machines->transientState()->disconnect(this);
        machines->trendState()->disconnect(this);
        machines->inrushState()->disconnect(this);
    }
}

void NxContextMonitor::clearAndAnnounceWarnings()
{
    if (clearWarnings())
        emit newWarnings();
}

void NxContextMonitor::removeWarnings(std::initializer_list<short> codes)
{
    bool removed = false;
    // removeWarning stands first on purpose: with the operands swapped, the short-circuit would
    // skip the remaining codes once one had been removed.
    for (short code : codes)
        removed = removeWarning(code) || removed;
    if (removed)
        emit newWarnings();
}

void NxContextMonitor::updateWarnings()
{
    checkWarnings(tc_c_monitorNoKey, true);
    emit newWarnings();
}

// ---- Start and stop ----------------------------------------------------------------------

NxRecordingStatus NxContextMonitor::kindStatus(int kind) const
{
    // A missing manager or screen reads as not ready. As the callers compare with RECORDING_IDLE,
    // that counts as busy and blocks a start.
    if (m_contextMgr == nullptr)
        return RECORDING_NOT_READY;
    // The index is the position in this table: 0 alarm, 1 transient, 2 trend, 3 inrush. The rows
    // of kindCodes in startRecordAllowed follow the same order, and kind must stay within 0 to 3.
    NxContextRecording* screens[4] = {m_contextMgr->contextAlarm(), m_contextMgr->contextTransient(),
                                      m_contextMgr->contextTrend(), m_contextMgr->contextInrush()};
    return screens[kind] != nullptr ? screens[kind]->getRecordingStatus() : RECORDING_NOT_READY;
}

// Means "something is not idle" more than "something records": a kind that is not ready yet also
// gives true.
bool NxContextMonitor::recordingStatus() const
{
    if (!idle())
        return true;
    for (int kind = 0; kind < 4; ++kind)
        if (kindStatus(kind) != RECORDING_IDLE)
            return true;
    return false;
}

QDateTime NxContextMonitor::startKeyLapses()
{
    // The temporary handle lives to the end of the full expression, so the configuration is still
    // held while the programme is read.
    return startCheckLapses(Configuration::get()->progMonitor(false), PROGRAMME_PERIOD_MS);
}

NxContextRecording::NxStartKey NxContextMonitor::startKey()
{
    // The stop comes first because a session in standby or in progress would fail the start checks
    // below and show the key as refused.
    if (stopRecordAllowed(nullptr))
        return START_KEY_STOP;
    // As the start request goes: nothing busy, its checks, the room on the card (which the
    // request looks at once the key's press asked for it, the key every time), the programme's
    // times against the clock now; a profile known unreadable is refused at its loading.
    const bool recheck = m_memoryRecheck;
    // Cleared so that startRecordAllowed does not run the estimate as well; updateMemoryStatus
    // runs it once, and only when the cheaper conditions have passed. That estimate also rewrites
    // m_memoryOk and m_editMemoryOk.
    m_memoryRecheck = false;
    const bool refused = recordingStatus() || isWarningPresent(tc_c_monitorProfileUnreadable) ||
                         !startRecordAllowed(nullptr, false) || !updateMemoryStatus(nullptr, nullptr);
    // startRecordAllowed clears the flag when the session is idle. Putting the saved value back
    // keeps a pending recheck for the real request.
    m_memoryRecheck = recheck;
    if (refused)
        return START_KEY_REFUSED;
    auto configuration = Configuration::get();
    // Times that would have to be moved count as refused, just as startRequest refuses a
    // programmed start whose times were corrected.
    return checkProgrammeNow(configuration->progMonitor(false), PROGRAMME_PERIOD_MS, m_clock()) == DATES_ACCEPTED
               ? START_KEY_START
               : START_KEY_REFUSED;
}

bool NxContextMonitor::quickstartAllowed() const
{
    // Uses the last stored estimate and runs none, so updateMemoryStatusForQuickstart has to be
    // called beforehand for an up-to-date answer.
    return m_quickStartMemoryOk && m_recAllowed && !recordingStatus();
}

// Asked by both the start key and the stop request. A session still waiting in standby can be
// stopped as well as one that records.
bool NxContextMonitor::stopRecordAllowed(QVector<short>* warnings) const
{
    Q_UNUSED(warnings)
    return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
}

bool NxContextMonitor::startRecordAllowed(QVector<short>* warnings, bool quickStart)
{
    // All reasons are collected before answering, so one refused start can show several warnings,
    // for instance a missing card together with a running trend. A session that is not idle gives
    // its own code alone.
    QVector<short> codes;
    // Picks the code of the asked kind of start: a running trend gives 989 for a programmed start
    // and 983 for a quick start.
    const auto code = [quickStart](short programmed, short quick) { return quickStart ? quick : programmed; };
    if (idle()) {
        // A card found full may have room again.
        if (!m_recAllowed && m_contextMgr != nullptr && m_contextMgr->cardRoomAgain())
            m_recAllowed = true;
        if (!m_recAllowed)
            codes.append(code(973, 978));
        // A device context that cannot be reached is treated like a missing card.
        NxContextDevice* device = m_contextMgr != nullptr ? m_contextMgr->contextDevice() : nullptr;
        if (device == nullptr || !device->sdcardIsMounted())
            codes.append(code(975, 980));
        // One row per kind in the order of kindStatus, the programmed code first and the
        // quick-start code second. The status followers further down remove the same pairs.
        const short kindCodes[4][2] = {{970, 976}, {988, 982}, {989, 983}, {974, 979}};
        for (int kind = 0; kind < 4; ++kind)
            if (kindStatus(kind) != RECORDING_IDLE)
                codes.append(code(kindCodes[kind][0], kindCodes[kind][1]));
        // The estimate runs only when asked for through m_memoryRecheck, which startRequest sets
        // once the programmes are computed.
        if (m_memoryRecheck) {
            if (quickStart) {
                if (!updateMemoryStatusForQuickstart()) {
                    codes.append(1216);
                    m_memoryOk = false;
                }
            } else if (!updateMemoryStatus(nullptr, nullptr)) {
                codes.append(1210);
            }
        }
        // The request is used up by this check. When the session is not idle this line is not
        // reached and the flag stays as it was.
        m_memoryRecheck = false;
    } else {
        codes.append(code(985, 981));
    }
    addWarnings(warnings, codes);
    return codes.isEmpty();
}

void NxContextMonitor::computeStartRecordParameters()
{
    // Derives the three driven programmes from the session's programme. It has to run after the
    // profile is loaded and before the memory check, which reads the trend programme left here.
    auto configuration = Configuration::get();
    NxConf::NxConfProgMonitor* monitor = configuration->progMonitor(true);
    NxConf::NxConfProgAlarm* alarm = configuration->progAlarm(true);
    NxConf::NxConfProgTransient* transient = configuration->progTransient(true);
    NxConf::NxConfProgTrend* trend = configuration->progTrend(true);
    // The qualified assignment copies only the NxConfProgRec part that all programmes share. What
    // each kind adds to it is untouched, so the session's own values for those are set afterwards.
    for (NxConf::NxConfProgRec* sub : std::initializer_list<NxConf::NxConfProgRec*>{alarm, transient, trend})
        sub->NxConf::NxConfProgRec::operator=(*monitor);
    alarm->setNumMaxAlarm(tc_c_monitorMaxAlarms);
    // Surges are looked for only when the hook-up has an earth; otherwise the session detects
    // transients alone.
    transient->setDetectionType(configuration->hookUp(false)->earth()
                                    ? NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT)
                                    : NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
    transient->setCount(tc_c_monitorTransientCount);
    trend->setTrendConfigurationId(sessionTrendSetup(*configuration, false));
    trend->setAggregationPeriod(NxConf::AGGREGATION_1S);
}

NxConf::NxTrendNumberType::Enum
NxContextMonitor::sessionTrendSetup(NxConf::NxConfigurationWithoutMonitorMgnt& configuration, bool quick)
{
    // The programmed start and the estimate in sessionFits both ask here, so the size is judged on
    // the same trend set-up that the start records with.
    return quick ? NxContextTrend::quickStartSetup(*configuration.trendQuickstart(false))
                 : NxConf::NxTrendNumberType::TREND_1;
}

void NxContextMonitor::computeQuickStartRecordParameters()
{
    {
        // The session's own programme and the quick-start sections are written within this block,
        // so that the handle is released before the kinds are called.
        auto configuration = Configuration::get();
        NxConf::NxConfMonitorQuickStart* quick = configuration->monitorQuickstart(false);
        // For example, a duration of 2 in days gives 2 x 86,400,000 = 172,800,000 ms.
        const unsigned long long duration = static_cast<unsigned long long>(quick->duration()) *
                                            monitorUnitMs(quick->durationUnit());
        QDateTime start;
        QDateTime stop;
        // start and stop are filled in here from the duration and the present time, so the call
        // has to come before both are stored in the programme.
        checkDateTime(&start, &stop, tc_c_monitorQuickStartPeriodMs, duration, true, m_clock());
        NxConf::NxConfProgMonitor* programme = configuration->progMonitor(true);
        programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        programme->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        programme->setName(quick->name());
        programme->setConfigFilename(quick->configFilename());
        // The alarm, transient and trend sections take over the session's duration, unit and name.
        // This comes before the kinds compute their programmes below; the inrush has no part in a
        // session.
        for (NxConf::NxConfQuickstartBase* sub : std::initializer_list<NxConf::NxConfQuickstartBase*>{
                 configuration->alarmQuickstart(true), configuration->transientQuickstart(true),
                 configuration->trendQuickstart(true)}) {
            sub->setDuration(quick->duration());
            sub->setDurationUnit(quick->durationUnit());
            sub->setName(quick->name());
        }
        configuration->trendQuickstart(true)->setAggregationPeriod(NxConf::NxAggregationPeriod(NxConf::AGGREGATION_1S));
    }
    // The kinds lock the configuration themselves.
    if (m_contextMgr == nullptr)
        return;
    if (NxContextAlarm* alarm = m_contextMgr->contextAlarm())
        alarm->computeQuickStartRecordParameters();
    if (NxContextTransient* transient = m_contextMgr->contextTransient())
        transient->computeQuickStartRecordParameters();
    if (NxContextTrend* trend = m_contextMgr->contextTrend())
        trend->computeQuickStartRecordParameters();
}

// Undoes loadMonitorConfiguration, so it belongs only on paths where the load succeeded. A failed
// unload is logged, and the request is answered with the same execution error either way.
int NxContextMonitor::refuseAfterLoad()
{
    NxContextProfile* profile = m_contextMgr != nullptr ? m_contextMgr->contextProfile() : nullptr;
    if (profile != nullptr && profile->unloadMonitorConfiguration() != 0)
        NX_WARN(m_logger, "the user's settings could not be read back after a refused start");
    return SCPI_EXECUTION_ERROR;
}

int NxContextMonitor::refusedStart(bool quick, bool loaded, const char* otherwise)
{
    // The reasons are logged from m_warnings, so the warnings have to be added before this call. A
    // refusal that raises no warning gives its reason in the otherwise argument.
    NX_WARN(m_logger, "monitoring {} refused: {}", quick ? "quick start" : "start",
            startRefusalReasons(m_warnings, tc_c_monitorRefusals, m_contextMgr, otherwise));
    // loaded tells whether a profile has to be unloaded again. Passing true before a load, or
    // false after one, would leave the user's settings in the wrong state.
    return loaded ? refuseAfterLoad() : SCPI_EXECUTION_ERROR;
}

// Reads the extra parameters of the configuration as it stands, so it judges the profile only
// after that profile has been loaded.
bool NxContextMonitor::nominalsAgree(QString const& profile, bool quick)
{
    unsigned detectedV = 0;
    unsigned detectedU = 0;
    QJsonObject extra;
    {
        // The values are copied out, and the handle is released before the parsing, the logging
        // and the warnings.
        auto configuration = Configuration::get();
        detectedV = configuration->nominal(false)->nominalV();
        detectedU = configuration->nominal(false)->nominalU();
        extra = configuration->monitorExtra(false)->object();
    }
    // Read as the session's results will read it.
    NxMonit::NxMonitoringParams judged(nullptr);
    judged.LoadFromJSON_MonitorExtraParametersOnly(extra);
    const unsigned judgedV = judged.GetNominalV_V();
    const unsigned judgedU = judged.GetNominalU_V();
    // Both voltages have to agree. A profile of 230 V / 398 V passes against 230 V / 400 V, while
    // one of 120 V / 208 V fails on the first comparison.
    if (monitorNominalAgrees(judgedV, detectedV) && monitorNominalAgrees(judgedU, detectedU))
        return true;
    const std::string line =
        fmt::format("monitoring not started: profile {} judges against the nominal voltages {} V / {} V, the "
                    "instrument detects against {} V / {} V",
                    profile, judgedV, judgedU, detectedV, detectedU);
    NX_WARN(m_logger, "{}", line);
    // The same line goes to the system log besides the program's own log.
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
    QVector<short> codes{quick ? tc_c_monitorQuickNominalsDiffer : tc_c_monitorNominalsDiffer};
    addWarnings(&m_warnings, codes);
    return false;
}

// Goes from checks that change nothing to steps that must be undone: busy kinds, room on the card,
// profile lookup, load, nominal voltages, computed programmes, full check, programmed times,
// start. Each step relies on those before it, and the way a refusal returns depends on how far the
// request got, so a new check has to use the return that fits its place.
int NxContextMonitor::startRequest(bool quick)
{
    // Refused before anything is loaded or programmed: a session is running under its own
    // profile, or a kind it drives records by a programme of its own.
    bool kindBusy = false;
    for (int kind = 0; kind < 4; ++kind)
        kindBusy = kindBusy || kindStatus(kind) != RECORDING_IDLE;
    if (!idle() || kindBusy) {
        // The refusal is already decided; this call only gathers the warnings that explain it, so
        // its result is not used.
        startRecordAllowed(&m_warnings, quick);
        return refusedStart(quick, false, "");
    }
    // Nor is anything loaded for a session the card cannot hold, its recordings all together.
    if (m_contextMgr != nullptr && !m_contextMgr->cardHoldsStart()) {
        startRecordAllowed(&m_warnings, quick);
        // startRecordAllowed does not ask cardHoldsStart itself, so the warning for that refusal
        // is added here.
        QVector<short> gate{quick ? short(978) : short(973)};
        addWarnings(&m_warnings, gate);
        return refusedStart(quick, false, "");
    }
    // The card's warning may have gone just now: its gate is read, not waited for.
    m_recAllowed = Machines::get()->recordAllowed();
    // The name is copied out of the block so that the profile can be loaded after the
    // configuration handle has been released.
    QString name;
    {
        auto configuration = Configuration::get();
        // The profile is looked up among the files there now: a remote start may come before
        // any screen or command had the folders listed.
        configuration->scanMonitorConfigFiles(true);
        NxConf::NxConfProgMonitor* programme = configuration->progMonitor(true);
        // Works on the stored programme, so corrected times remain there to be shown. It comes
        // before the programmes are kept below, and its result is judged only for a programmed
        // start, once the other checks have passed.
        m_dateTimeCheck = checkDateTimeValidity(programme, nullptr, nullptr, PROGRAMME_PERIOD_MS, m_clock());
        name = quick ? configuration->monitorQuickstart(false)->configFilename() : programme->configFilename();
        // Only serves the lookup by name; what is found in it is not used further.
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        QString edited;
        if (!configuration->getConfigMonitorByName(name, &info) &&
            configuration->getNameConfigBeingEditable(edited) && !edited.isEmpty()) {
            // The next request runs the profile being edited.
            if (quick)
                configuration->monitorQuickstart(true)->setConfigFilename(edited);
            else
                programme->setConfigFilename(edited);
            NX_WARN(m_logger, "monitoring {} refused: no profile {}; the next request runs the profile being edited, {}",
                    quick ? "quick start" : "start", name, edited);
            return SCPI_EXECUTION_ERROR;
        }
    }
    // Both contexts are fetched before loading, so that a missing one can return at once with
    // nothing to undo.
    NxContextProfile* profile = m_contextMgr != nullptr ? m_contextMgr->contextProfile() : nullptr;
    NxContextMonitorRecording* controller = m_contextMgr != nullptr ? m_contextMgr->contextMonitorRecording() : nullptr;
    if (profile == nullptr || controller == nullptr)
        return SCPI_EXECUTION_ERROR;
    // What the start computes below goes back when it is refused: the programmes of the lone
    // kinds and the session's own stay as the user set them (a programmed start's times as
    // their check corrected them, to be shown).
    using Configured = NxConf::NxConfigurationWithoutMonitorMgnt;
    // The four programmes are kept before the load and the computing, since afterwards the user's
    // values would already be overwritten.
    const NxProgrammeKept<NxConf::NxConfProgMonitor> session(&Configured::progMonitor);
    const NxProgrammeKept<NxConf::NxConfProgAlarm> alarm(&Configured::progAlarm);
    const NxProgrammeKept<NxConf::NxConfProgTransient> transient(&Configured::progTransient);
    const NxProgrammeKept<NxConf::NxConfProgTrend> trend(&Configured::progTrend);
    // Refusal for every path after the computing: the programmes are given back first, then
    // refusedStart unloads the profile. The session's own programme is given back only for a quick
    // start, because computeStartRecordParameters reads that programme without writing its times.
    const auto refusedComputed = [&](const char* otherwise) {
        if (quick)
            session.giveBack();
        alarm.giveBack();
        transient.giveBack();
        trend.giveBack();
        return refusedStart(quick, true, otherwise);
    };
    const int loaded = profile->loadMonitorConfiguration(name);
    // A failed load returns directly, without refuseAfterLoad, which is meant for a load that
    // succeeded.
    if (loaded != 0) {
        NX_WARN(m_logger, "monitoring profile {} not loaded: {}", name, loaded);
        return SCPI_EXECUTION_ERROR;
    }
    // Nothing has been computed yet at this point, so unloading the profile is enough.
    if (!nominalsAgree(name, quick))
        return refuseAfterLoad();
    if (quick)
        computeQuickStartRecordParameters();
    else
        computeStartRecordParameters();
    // Every start, a remote one and the restart too, runs the session's estimate on the profile
    // it runs under: a session whose trend the card cannot hold would run without it.
    m_memoryRecheck = true;
    // Comes after the computing because the estimate reads the trend programme, whose set-up and
    // period depend on the kind of start.
    if (!startRecordAllowed(&m_warnings, quick))
        return refusedComputed("");
    // A quick start is left out, as its times were just computed from the clock.
    if (!quick && m_dateTimeCheck != DATES_ACCEPTED) {
        // The corrected programme is shown; the next request starts it.
        m_dateTimeCheck = DATES_ACCEPTED;
        return refusedComputed("its programmed times were moved, to be checked");
    }
    if (controller->startMonitor() != 0)
        return refusedComputed("refused by the recording");
    // The profile is announced only once the recording has accepted the start, so a refused start
    // never announces it.
    profile->tellMonitorConfiguration();
    return SCPI_NO_ERROR;
}

int NxContextMonitor::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    const bool hadWarnings = clearWarnings();
    int result = SCPI_NO_ERROR;
    if (value == CONTROL_START || value == CONTROL_QUICK_START) {
        result = startRequest(value == CONTROL_QUICK_START);
    } else if (value == CONTROL_STOP) {
        NxContextMonitorRecording* controller =
            m_contextMgr != nullptr ? m_contextMgr->contextMonitorRecording() : nullptr;
        // The order matters: the controller is tested for null before stopMonitor is called on it,
        // and no stop is sent when no session is waiting or recording.
        if (!stopRecordAllowed(nullptr) || controller == nullptr ||
            controller->stopMonitor(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)) != 0)
            result = SCPI_EXECUTION_ERROR;
    } else {
        result = tc_c_monitorParameterNotAllowed;
    }
    // The page is refreshed when the request failed, or when warnings came or went. hadWarnings
    // covers a request that succeeds after an earlier refusal, whose warnings would otherwise stay
    // on the screen.
    if (result != SCPI_NO_ERROR || hadWarnings || !m_warnings.isEmpty()) {
        emit newWarnings();
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    return result;
}

const char* NxContextMonitor::restartName() const
{
    return "the session";
}

NxConf::NxConfProgRec* NxContextMonitor::restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    return configuration.progMonitor(true);
}

QDateTime NxContextMonitor::restartClock() const
{
    return m_clock();
}

// The result code is not used: the reasons come from the warnings that the refused request left in
// m_warnings.
std::string NxContextMonitor::startRefusal(int result) const
{
    Q_UNUSED(result)
    return startRefusalReasons(m_warnings, tc_c_monitorRefusals, m_contextMgr, "refused by the recording");
}

// A delay of 0 posts the call to the event loop, so the restart begins after the running handler
// has returned and after events already queued.
void NxContextMonitor::postRestart(std::function<void()> call)
{
    m_delayedCall(0, std::move(call));
}

// ---- Memory estimates --------------------------------------------------------------------

bool NxContextMonitor::sessionFits(QDateTime const& start, QDateTime const& stop, bool quick, bool held) const
{
    // The estimate works on local copies, so neither the set-up nor the programme in the
    // configuration is changed by asking whether a session fits.
    NxConf::NxConfTrend setup;
    NxConf::NxConfProgTrend programme;
    {
        auto configuration = Configuration::get();
        // The trend's programme as a start leaves it, for the size of its documents.
        programme = *configuration->progTrend(false);
        // A held session's trend records by the set-up it took, a quick session's too.
        const NxConf::NxTrendNumberType::Enum number =
            held ? programme.getTrendConfigurationId() : sessionTrendSetup(*configuration, quick);
        // When there is no set-up of that number, the default-constructed one is used for the
        // estimate.
        if (NxConf::NxConfTrend* chosen = configuration->trend(static_cast<signed char>(number), false))
            setup = *chosen;
        programme.setTrendConfigurationId(number);
    }
    QDateTime from = start;
    QDateTime to = stop;
    programme.setStart(Nx::NxAdvancedTimeSpec(from, 0));
    programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(to, 0));
    // The same period that both kinds of start give the trend. If a start used another, this line
    // would have to follow, or the estimate would size a different recording.
    programme.setAggregationPeriod(NxConf::AGGREGATION_1S);
    // With everything else the session writes on the card from its acceptance.
    return NxAcquisition::NxProcessorTrend::DuringToSize(
        programme, setup, nullptr, nullptr, NxAcquisition::NxProcessorMonitor::sessionStartBytes(programme, setup));
}

bool NxContextMonitor::checkMemorySize(QDateTime& start, QDateTime& stop, NxRecordingStatus status)
{
    // Whether the session is held by its schedule is derived from the status passed in; a held one
    // is sized with the trend set-up already in its programme.
    m_editMemoryOk = sessionFits(start, stop, false, scheduleHeld(status));
    return m_editMemoryOk;
}

bool NxContextMonitor::updateMemoryStatus(QDateTime* start, QDateTime* stop)
{
    // A null argument stands for the programmed time: the start for from, the stop for to. An
    // edited time can thus be tried without being stored.
    QDateTime from = start != nullptr ? *start : programmedUtc(false);
    QDateTime to = stop != nullptr ? *stop : programmedUtc(true);
    // checkMemorySize also sets m_editMemoryOk, so after this call both flags have the same value.
    m_memoryOk = checkMemorySize(from, to, m_recordingStatus);
    return m_memoryOk;
}

bool NxContextMonitor::checkMemorySizeQS() const
{
    unsigned long long duration = 0;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfMonitorQuickStart* quick = configuration->monitorQuickstart(false);
        duration = static_cast<unsigned long long>(quick->duration()) * monitorUnitMs(quick->durationUnit());
    }
    // The session is taken to start now: a duration of 2 hours puts the stop 7,200,000 ms after
    // the clock's time.
    const QDateTime start = m_clock();
    return sessionFits(start, start.addMSecs(static_cast<qint64>(duration)), true, false);
}

bool NxContextMonitor::updateMemoryStatusForQuickstart()
{
    // Keeps the result for quickstartAllowed, which reads the flag without estimating again.
    m_quickStartMemoryOk = checkMemorySizeQS();
    return m_quickStartMemoryOk;
}

// ---- Status followers --------------------------------------------------------------------

void NxContextMonitor::updateRecordingStatus(NxCtx::NxRecordingStatus status)
{
    // Stored before anything else, because updateMemoryStatus below reads m_recordingStatus to
    // tell whether the schedule is held.
    m_recordingStatus = status;
    NxMonitorSubMode mode = MONITOR_SUBMODE_NONE;
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE) {
        if (status == RECORDING_IDLE) {
            // The check may correct the times it is given, so it works on a copy here. The stored
            // programme is left alone, unlike in startRequest.
            NxConf::NxConfProgRec programme;
            {
                auto configuration = Configuration::get();
                programme.NxConf::NxConfProgRec::operator=(*configuration->progMonitor(false));
            }
            m_dateTimeCheck = checkDateTimeValidity(&programme, nullptr, nullptr, PROGRAMME_PERIOD_MS, m_clock());
            // Room on the card is estimated only for accepted times; otherwise the memory flags
            // keep their earlier values.
            if (m_dateTimeCheck == DATES_ACCEPTED)
                updateMemoryStatus(nullptr, nullptr);
            leaveEditionMode();
            m_selectedObjRow = ROW_START;
        } else {
            // While the session is not idle the selection rests on the stop row; back at idle it
            // returns to the start row.
            m_selectedObjRow = ROW_STOP;
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    // Runs whatever page is shown, so the alarm, transient and trend screens learn whether the
    // session is idle even when this one is not displayed.
    if (m_contextMgr != nullptr)
        for (NxContextRecording* screen : std::initializer_list<NxContextRecording*>{
                 m_contextMgr->contextAlarm(), m_contextMgr->contextTransient(), m_contextMgr->contextTrend()})
            if (screen != nullptr)
                screen->setScheduleDisplayStatus(status == RECORDING_IDLE);
    // The list of written files belongs to one session and is forgotten when that session is over.
    if (status == RECORDING_NOT_READY || status == RECORDING_IDLE)
        m_writtenFiles.clear();
    // Relies on the order of the enumeration: every status placed after RECORDING_IDLE is
    // announced as recording.
    emit newRecordingStatus(status > RECORDING_IDLE);
}

// Called for every change of a kind's status, not only for idle: the menu buttons are refreshed
// each time, and the two warnings go only at idle. Outside the schedule page nothing is done.
void NxContextMonitor::kindBecameIdle(NxRecordingStatus status, short programmed, short quick)
{
    NxMonitorSubMode mode = MONITOR_SUBMODE_NONE;
    if (!currentSubMode(&mode) || mode != MONITOR_SUBMODE_SCHEDULE)
        return;
    if (status == RECORDING_IDLE)
        removeWarnings({programmed, quick});
    emit newMenuButtons();
}

void NxContextMonitor::updateAlarmRecordingStatus(NxCtx::NxRecordingStatus status)
{
    // The pairs in these four followers match the rows of kindCodes in startRecordAllowed. A code
    // changed in one place alone would leave its warning standing after the kind has become idle.
    kindBecameIdle(status, 970, 976);
}

void NxContextMonitor::updateTransientRecordingStatus(NxCtx::NxRecordingStatus status)
{
    kindBecameIdle(status, 988, 982);
}

void NxContextMonitor::updateTrendRecordingStatus(NxCtx::NxRecordingStatus status)
{
    kindBecameIdle(status, 989, 983);
}

void NxContextMonitor::updateInrushRecordingStatus(NxCtx::NxRecordingStatus status)
{
    kindBecameIdle(status, 974, 979);
}

void NxContextMonitor::updateRecordAllowed(bool allowed)
{
    // A closing gate is only stored here; its warning appears when startRecordAllowed next runs.
    // An opening gate removes the warnings of both kinds of start at once.
    m_recAllowed = allowed;
    if (allowed)
        removeWarnings({973, 978});
}

void NxContextMonitor::updateSdcardMounted(bool mounted)
{
    if (mounted) {
        removeWarnings({975, 980});
        emit newMenuButtons();
        return;
    }
    NxMonitorSubMode mode = MONITOR_SUBMODE_NONE;
    // The schedule page stays open without a card. On the record pages, or when the sub-mode is
    // not known, the record list is opened again.
    if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_SCHEDULE)
        return;
    // The campaigns went with the card.
    openRecordList(true);
}

// ---- Live updates ------------------------------------------------------------------------

void NxContextMonitor::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    // Null events and events of another sub-mode are dropped before anything is read from them.
    if (event == nullptr || event->subMode() != Nx::NxSubMode(1))
        return;
    const QString path = event->name();
    if (event->mode() == Nx::MODE_MONITOR) {
        // The path is noted for each monitoring event, even when its first value is neither 4 nor
        // 8 and the reader is told nothing.
        addWrittenFiles(path);
        if (event->first() == 4) {
            m_campaignReader->onNewDirDiscover(path);
        } else if (event->first() == 8) {
            // The file is made known to the reader before its JSON and binary reading are called.
            m_campaignReader->onNewFileDiscover(path);
            m_campaignReader->onNewJsonFileReading(path);
            m_campaignReader->onNewBinaryFileReading(path);
        }
        return;
    }
    // Results of the driven kinds are recognised as the session's by "Monitoring" in their path;
    // those of a lone alarm, transient or trend recording are ignored here. Their files are noted
    // as written, but only new directories are passed to the reader.
    if ((event->mode() == Nx::MODE_ALARM || event->mode() == Nx::MODE_TRANSIENT_SURGE || event->mode() == Nx::MODE_TREND) &&
        path.contains(QStringLiteral("Monitoring"))) {
        addWrittenFiles(path);
        if (event->first() == 4)
            m_campaignReader->onNewDirDiscover(path);
    }
}

void NxContextMonitor::manageParserError()
{
    // A stopped parser ends the reading. The data page is then left in the same way as by
    // releasing the back key, while the other pages stay as they are.
    if (m_campaignParser != nullptr && m_campaignParser->status(true) == NxCamp::NxCampaignParser::Stopped) {
        m_readingFinished = true;
        NxMonitorSubMode mode = MONITOR_SUBMODE_NONE;
        if (currentSubMode(&mode) && mode == MONITOR_SUBMODE_RECORD_DATA)
            manageBackKeyReleased();
        return;
    }
    // With any other parser status the warnings are worked out again and announced.
    updateWarnings();
}

} // namespace NxCtx
