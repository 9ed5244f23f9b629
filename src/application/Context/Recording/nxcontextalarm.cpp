/*
 * Decides what the alarm recording pages show, whether a programmed or quick start may go now, and
 * what a remote start or stop answers. Refusals are numbered warnings: the start checks gather
 * them, and the status followers remove them once their cause is over. The recording status, the
 * start gate and the map of enabled alarms are copies followed by signals from construction on,
 * whereas activate and deactivate add and drop the connections to keys, card, campaign reader and
 * the other recordings. Acquisition events are passed on to the campaign reader, so that the pages
 * follow files as they are written.
 */
#include "Context/Recording/nxcontextalarm.h"

#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxprogrammekept.h"
#include "Context/Recording/nxstartrefusal.h"
#include "Context/nxcontexthistoryitem.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;

// Handed to checkDateTime for a quick start, where the checks of a programmed start use
// PROGRAMME_PERIOD_MS.
constexpr unsigned long long tc_c_alarmQuickStartPeriodMs = 5000;
// The key identifier of a recomputation that no key caused.
const NxKeyboard::NxKey tc_c_alarmNoKey = NxKeyboard::NxKey(32);
// Indices of the SCPI error table beyond the shared ones.
constexpr int tc_c_alarmParameterNotAllowed = 6;
// Answered when the conditions allow a programmed start but its times had to be moved, which tells
// that case from a plain execution error.
constexpr int tc_c_alarmSettingsConflict = 24;

const auto contextAlarmLogger = NX_LOGGER("NxContextAlarm");

// What each warning of a refused start says in the log (programmed start, then quick start).
const NxRefusalReason tc_c_alarmRefusals[] = {
    {114, "recording not allowed", true},
    {120, "recording not allowed", true},
    {119, "no SD card", false},
    {123, "no SD card", false},
    {118, "no alarm enabled", false},
    {122, "no alarm enabled", false},
    {115, "an inrush recording is running", false},
    {121, "an inrush recording is running", false},
    {116, "a monitoring session is running", false},
    {125, "a monitoring session is running", false},
    {126, "the alarm recording is running", false},
    {124, "the alarm recording is running", false},
};

// Turns one JSON record into the campaign's alarm structure by way of the acquisition serializer.
// A record the serializer does not read leaves *alarm untouched and answers false.
bool alarmRecordDecode(QJsonObject const& record, NxCamp::NxAlarmStruct* alarm)
{
    NxAcquisition::NxSerializerAlarm serializer;
    if (serializer.read(record) != 0)
        return false;
    NxAcquisition::NxAlarmTarget const a = serializer.alarm();
    alarm->fill(a.StartTime, a.EndTime, a.Channel, a.AlarmType, a.ExtremumValue, a.InequalityDirection,
                static_cast<uint8_t>(a.TypeOfEnding.value()), a.HarmonicOrder);
    return true;
}

} // namespace

// The installer is a static function of the reader class, so the decoder can be in place before a
// reader exists; the constructor relies on this and calls it first.
void NxContextAlarm::installRecordDecoder()
{
    NxCamp::NxCampaignReaderAlarm::installRecordDecoder(&alarmRecordDecode);
}

// The date checks here that need the present time take it from m_clock, in UTC. Reading the system
// clock directly in one of them could make two checks of the same programme disagree.
NxContextAlarm::NxContextAlarm(NxContextMgr* manager)
    : NxContextRecording(manager, QStringLiteral("Alarm")), NxContextNavigable<NxAlarmSubMode>(NxAlarmSubMode(0)),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    installRecordDecoder();
    m_scheduleDisplay = true;
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReaderAlarm(m_campaignParser, m_campaignRemover);

    if (Configuration::isProvided()) {
        auto configuration = Configuration::get();
        NxConf::NxConfAlarm* alarms = configuration->alarm(false);
        // The copy and the connection are made under one hold of the configuration, so no change
        // falls between them. Without a configuration the map stays empty, which counts as zero
        // enabled alarms and refuses a start with 118 or 122.
        for (int slot = 0; slot < NxConf::NxConfAlarm::SLOT_COUNT; ++slot)
            m_alarmMap.insert(uint8_t(slot), alarms->getAlarmParameters(uint8_t(slot)).getEnable());
        // The settings signal under their lock: the map follows queued.
        connect(alarms, &NxConf::NxConfAlarm::signalConfAlarm, this, &NxContextAlarm::updateAlarmMap,
                Qt::QueuedConnection);
    }
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // Status and gate are read and connected under the same hold of the state machines, so the
        // copies start right and miss no later change. These connections stay through deactivate.
        m_recordingStatus = machines->alarmState()->status();
        m_recordAllowed = machines->recordAllowed();
        connect(machines->alarmState(), &NxRecordingState::newStatus, this, &NxContextAlarm::updateRecordingStatus,
                Qt::QueuedConnection);
        // Told on this thread once the state machines are released, each change in its turn: a
        // start that waited behind a profile's save finds the gate as the save left it, not as
        // it began.
        connect(&*machines, &NxContextStateMachines::newRecordAllowed, this, &NxContextAlarm::updateRecordAllow);
    }
    m_selectedObjRow = ROW_START;
    m_popUpValue = new NxPopUpValue();
}

NxContextAlarm::~NxContextAlarm() = default;

void NxContextAlarm::init()
{
    m_recordDataPage->reset();
    m_recordListPage->reset();
    m_selectedObjRow = ROW_START;
    m_selectedObjColumn = 0;
    m_selectedRecord = 0;
    m_editionMode = false;
    m_deleteSelected = false;
}

// With no manager the answer is false and *out is left as it was. Several callers pass an
// uninitialised variable, so the mode may be read only after a true answer.
bool NxContextAlarm::currentSubMode(NxAlarmSubMode* out) const
{
    return m_contextMgr != nullptr && m_contextMgr->currentSubMode(this, *out);
}

// The record list is the fallback, both for a submode that is not handled here and when there is
// no current submode.
NxView::NxDisp::NxDisplayId NxContextAlarm::displayId()
{
    NxAlarmSubMode mode = ALARM_SUBMODE_RECORD_LIST;
    if (currentSubMode(&mode)) {
        if (mode == ALARM_SUBMODE_RECORD_DATA)
            return NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA;
        if (mode == ALARM_SUBMODE_SCHEDULE)
            return NxView::NxDisp::DISPLAY_ALARM_SCHEDULE;
    }
    return NxView::NxDisp::DISPLAY_ALARM_RECORD_LIST;
}

// The type is not fixed: it follows the recording path at each call. A path holding "Monitoring"
// (case matters) makes this the monitoring alarm context, any other path the plain one.
NxContextId NxContextAlarm::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_ALARM : CONTEXT_ALARM;
}

void NxContextAlarm::activate()
{
    // Done at each activation, even a repeated one, because the conditions may have changed since
    // the last; only the connections below are made once.
    checkWarnings(tc_c_alarmNoKey, true);
    emit newWarnings();
    if (m_connected || m_contextMgr == nullptr)
        return;
    // Guards against connecting twice: a second set of connections would run each slot twice for
    // one key press.
    m_connected = true;
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard()) {
        using K = NxKeyboard::NxKeyboardMgr;
        connect(k, &K::upKeyPressed, this, &NxContextAlarm::manageUpKeyPressed);
        connect(k, &K::upKeyReleased, this, &NxContextAlarm::manageUpKeyReleased);
        connect(k, &K::downKeyPressed, this, &NxContextAlarm::manageDownKeyPressed);
        connect(k, &K::downKeyReleased, this, &NxContextAlarm::manageDownKeyReleased);
        connect(k, &K::leftKeyPressed, this, &NxContextAlarm::manageLeftKeyPressed);
        connect(k, &K::leftKeyReleased, this, &NxContextAlarm::manageLeftKeyReleased);
        connect(k, &K::rightKeyPressed, this, &NxContextAlarm::manageRightKeyPressed);
        connect(k, &K::rightKeyReleased, this, &NxContextAlarm::manageRightKeyReleased);
        connect(k, &K::enterKeyPressed, this, &NxContextAlarm::manageEnterKeyPressed);
        connect(k, &K::enterKeyReleased, this, &NxContextAlarm::manageEnterKeyReleased);
        connect(k, &K::backKeyPressed, this, &NxContextAlarm::manageBackKeyPressed);
        connect(k, &K::backKeyReleased, this, &NxContextAlarm::manageBackKeyReleased);
        connect(k, &K::menu1KeyPressed, this, &NxContextAlarm::manageMenu1KeyPressed);
        connect(k, &K::menu1KeyReleased, this, &NxContextAlarm::manageMenu1KeyReleased);
        connect(k, &K::menu2KeyPressed, this, &NxContextAlarm::manageMenu2KeyPressed);
        connect(k, &K::menu2KeyReleased, this, &NxContextAlarm::manageMenu2KeyReleased);
        connect(k, &K::menu3KeyPressed, this, &NxContextAlarm::manageMenu3KeyPressed);
        connect(k, &K::menu3KeyReleased, this, &NxContextAlarm::manageMenu3KeyReleased);
        connect(k, &K::menu4KeyPressed, this, &NxContextAlarm::manageMenu4KeyPressed);
        connect(k, &K::menu4KeyReleased, this, &NxContextAlarm::manageMenu4KeyReleased);
        connect(k, &K::menu5KeyPressed, this, &NxContextAlarm::manageMenu5KeyPressed);
        connect(k, &K::menu5KeyReleased, this, &NxContextAlarm::manageMenu5KeyReleased);
        connect(k, &K::menu6KeyPressed, this, &NxContextAlarm::manageMenu6KeyPressed);
        connect(k, &K::menu6KeyReleased, this, &NxContextAlarm::manageMenu6KeyReleased);
        connect(k, &K::menu7KeyPressed, this, &NxContextAlarm::manageMenu7KeyPressed);
        connect(k, &K::menu7KeyReleased, this, &NxContextAlarm::manageMenu7KeyReleased);
        connect(k, &K::menu8KeyPressed, this, &NxContextAlarm::manageMenu8KeyPressed);
        connect(k, &K::menu8KeyReleased, this, &NxContextAlarm::manageMenu8KeyReleased);
        connect(k, &K::objectPressed, this, &NxContextAlarm::manageObjectPressed);
    }
    if (NxContextDevice* device = m_contextMgr->contextDevice())
        connect(device, &NxContextDevice::setSdCardMounted, this, &NxContextAlarm::updateSdcardMounted);
    // One reader signal feeds two overloaded slots, the list page and the data page; qOverload
    // picks their bool versions.
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this,
            qOverload<bool>(&NxContextAlarm::updateRecordList));
    connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this,
            qOverload<bool>(&NxContextAlarm::updateRecordData));
    connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextAlarm::manageParserError);
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // Queued, so the slot runs from the event loop and not inside the state machine that
        // emits, whose lock may be held at that moment.
        connect(machines->monitorState(), &NxRecordingState::newStatus, this,
                &NxContextAlarm::updateMonitorRecordingStatus, Qt::QueuedConnection);
        connect(machines->inrushState(), &NxRecordingState::newStatus, this,
                &NxContextAlarm::updateInrushRecordingStatus, Qt::QueuedConnection);
    }
}

void NxContextAlarm::deactivate()
{
    if (!m_connected || m_contextMgr == nullptr)
        return;
    m_connected = false;
    // Cuts whatever the keyboard has connected to this object in one call, so a key added in
    // activate needs no matching line here.
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard())
        k->disconnect(this);
    // Only this one connection to the device is cut, unlike the keyboard's and the reader's;
    // another device signal connected in activate needs its own line here.
    if (NxContextDevice* device = m_contextMgr->contextDevice())
        disconnect(device, &NxContextDevice::setSdCardMounted, this, &NxContextAlarm::updateSdcardMounted);
    m_campaignReader->disconnect(this);
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // Only the two states connected by activate are cut. The alarm state and the start gate
        // were connected by the constructor and must stay, or m_recordingStatus and
        // m_recordAllowed would go stale while another context is shown.
        machines->monitorState()->disconnect(this);
        machines->inrushState()->disconnect(this);
    }
}

// Without state machines the answer is RECORDING_NOT_READY. As that is not RECORDING_IDLE, both
// the start and the stop checks then refuse.
NxRecordingStatus NxContextAlarm::monitorStatus() const
{
    // The monitoring and inrush statuses are read where they are kept, the state machines.
    return Machines::isProvided() ? Machines::get()->monitorState()->status() : RECORDING_NOT_READY;
}

NxRecordingStatus NxContextAlarm::inrushStatus() const
{
    return Machines::isProvided() ? Machines::get()->inrushState()->status() : RECORDING_NOT_READY;
}

void NxContextAlarm::selectRow(uint8_t row)
{
    m_selectedObjRow = row;
}

void NxContextAlarm::clearAndAnnounceWarnings()
{
    if (clearWarnings())
        emit newWarnings();
}

void NxContextAlarm::removeWarnings(std::initializer_list<short> codes)
{
    bool removed = false;
    // removeWarning stands first in the expression on purpose: with the operands swapped, the
    // first success would short-circuit the rest and leave the remaining codes in place.
    for (short code : codes)
        removed = removeWarning(code) || removed;
    if (removed)
        emit newWarnings();
}

void NxContextAlarm::updateWarnings()
{
    checkWarnings(tc_c_alarmNoKey, true);
    emit newWarnings();
}

// Counts from the map rather than the configuration, so a start check needs no configuration lock
// for it.
int NxContextAlarm::enabledAlarmCount() const
{
    int count = 0;
    for (auto it = m_alarmMap.cbegin(); it != m_alarmMap.cend(); ++it)
        if (it.key() < NxConf::NxConfAlarm::SLOT_COUNT && it.value())
            ++count;
    return count;
}

void NxContextAlarm::updateAlarmMap(uint8_t slot, NxConf::NxAlarmParameters parameters)
{
    // An index outside the slots is dropped before operator[], which would otherwise insert a new
    // key into the map.
    if (slot >= NxConf::NxConfAlarm::SLOT_COUNT)
        return;
    m_alarmMap[slot] = parameters.getEnable();
    // An alarm switched on or off, here or remotely, may allow the start or refuse it.
    emit newMenuButtons();
}

// ---- Start and stop ----------------------------------------------------------------------

bool NxContextAlarm::startRecordAllowed(QVector<short>* list, bool quick, bool skipMonitoring)
{
    // Not a pure question: when the gate is closed, the check may find room on the card again and
    // reopen the cached m_recordAllowed for later calls too.
    QVector<short> codes;
    const auto code = [quick](short programmed, short quickStart) { return quick ? quickStart : programmed; };
    // The cases are ranked. A monitoring session that is not idle is reported alone, then an alarm
    // recording already under way; only when neither holds are gate, card, enabled alarms and
    // inrush each checked.
    if (!skipMonitoring && monitorStatus() != RECORDING_IDLE) {
        codes.append(code(116, 125));
    } else if (idle()) {
        // A card found full may have room again.
        if (!m_recordAllowed && m_contextMgr != nullptr && m_contextMgr->cardRoomAgain())
            m_recordAllowed = true;
        if (!m_recordAllowed)
            codes.append(code(114, 120));
        NxContextDevice* device = m_contextMgr != nullptr ? m_contextMgr->contextDevice() : nullptr;
        if (device == nullptr || !device->sdcardIsMounted())
            codes.append(code(119, 123));
        if (enabledAlarmCount() == 0)
            codes.append(code(118, 122));
        if (inrushStatus() != RECORDING_IDLE)
            codes.append(code(115, 121));
    } else {
        codes.append(code(126, 124));
    }
    // When idle the codes add up. A quick start with no card and no enabled alarm, the rest being
    // right, gathers 123 and 122; the same programmed start gathers 119 and 118.
    addWarnings(list, codes);
    return codes.isEmpty();
}

bool NxContextAlarm::startRecordAllowed()
{
    // As the start request goes: its checks, then the programme's times against the clock now.
    if (!startRecordAllowed(nullptr, false, false))
        return false;
    // Taken only after the checks above have returned, since they read the state machines, whose
    // lock goes before the configuration's. Moving this line up would turn that order round.
    auto configuration = Configuration::get();
    return checkProgrammeNow(configuration->progAlarm(false), PROGRAMME_PERIOD_MS, m_clock()) == DATES_ACCEPTED;
}

QDateTime NxContextAlarm::startKeyLapses()
{
    return startCheckLapses(Configuration::get()->progAlarm(false), PROGRAMME_PERIOD_MS);
}

// Start is tried first, and stop only when a start is refused. During a monitoring session both
// are refused, so the key is too.
NxContextRecording::NxStartKey NxContextAlarm::startKey()
{
    if (startRecordAllowed())
        return START_KEY_START;
    return stopRecordAllowed(nullptr) ? START_KEY_STOP : START_KEY_REFUSED;
}

bool NxContextAlarm::quickstartRecordAllowed()
{
    return startRecordAllowed(nullptr, true, false);
}

// A recording can be stopped from here while it waits or runs, but not while monitoring is other
// than idle; that case alone adds a warning, 116.
bool NxContextAlarm::stopRecordAllowed(QVector<short>* list)
{
    if (monitorStatus() == RECORDING_IDLE)
        return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
    addWarning(list, 116);
    return false;
}

// Writes the quick start's times, name and alarm limit over the user's programme. A caller that
// may still be refused must keep the programme beforehand, as the remote quick start does with
// NxProgrammeKept.
void NxContextAlarm::computeQuickStartRecordParameters()
{
    auto configuration = Configuration::get();
    NxConf::NxConfAlarmQuickstart* quick = configuration->alarmQuickstart(true);
    NxConf::NxConfProgAlarm* programme = configuration->progAlarm(true);
    // Minutes unless the unit says hour or day. A duration of 2 with the hour unit gives 2 x
    // 3,600,000 = 7,200,000 ms. The 64-bit type matters: 25 days are 2,160,000,000 ms, more than a
    // signed 32-bit integer holds.
    unsigned long long unitMs = 60000;
    if (quick->durationUnit() == NxConf::DURATION_UNIT_HOUR)
        unitMs = 3600000ULL;
    else if (quick->durationUnit() == NxConf::DURATION_UNIT_DAY)
        unitMs = 86400000ULL;
    QDateTime start;
    QDateTime stop;
    // start and stop go in empty and are filled from the clock, the period and the duration; both
    // are then stored in the programme.
    checkDateTime(&start, &stop, tc_c_alarmQuickStartPeriodMs, quick->duration() * unitMs, true, m_clock());
    programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
    programme->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    programme->setName(quick->name());
    programme->setNumMaxAlarm(quick->maxCount());
}

int NxContextAlarm::execControlPanelRequest(int command, int value, void* pointer)
{
    // Old warnings are cleared before anything else, so that what m_warnings holds at the end
    // comes from this request alone and the log gives its own reasons. hadWarnings remembers that
    // the screen still shows the old ones.
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    const bool hadWarnings = clearWarnings();
    NxContextAlarmRecording* controller = m_contextMgr != nullptr ? m_contextMgr->contextAlarmRecording() : nullptr;
    int result = SCPI_NO_ERROR;
    if (value == CONTROL_QUICK_START) {
        // A quick start works out its own times, so the outcome of an earlier check of the
        // programmed times no longer applies.
        m_dateTimeCheck = DATES_ACCEPTED;
        // The check comes before the controller test so that its warnings are gathered even when
        // there is no controller to start.
        if (startRecordAllowed(&m_warnings, true, false) && controller != nullptr) {
            // Refused by the recording (a card found full), the programme stays the user's.
            const NxProgrammeKept<NxConf::NxConfProgAlarm> kept(&NxConf::NxConfigurationWithoutMonitorMgnt::progAlarm);
            computeQuickStartRecordParameters();
            result = controller->startAlarm() == 0 ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
            if (result != SCPI_NO_ERROR)
                kept.giveBack();
        } else {
            result = SCPI_EXECUTION_ERROR;
        }
    } else if (value == CONTROL_START) {
        if (!startRecordAllowed(&m_warnings, false, false) || controller == nullptr) {
            result = SCPI_EXECUTION_ERROR;
        } else {
            int check = DATES_ACCEPTED;
            {
                // The inner block holds the configuration for the date check alone. It is released
                // before startAlarm, so no lock taken in there comes behind the configuration's.
                auto configuration = Configuration::get();
                check = checkDateTimeValidity(configuration->progAlarm(true), nullptr, nullptr, PROGRAMME_PERIOD_MS,
                                              m_clock());
            }
            if (check == DATES_ACCEPTED) {
                result = controller->startAlarm() == 0 ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
            } else {
                // check is a set of flags. When the start was moved its row is selected, even if
                // the stop was moved as well; otherwise the stop row is.
                selectRow((check & START_MOVED) ? ROW_START : ROW_STOP);
                result = tc_c_alarmSettingsConflict;
            }
            m_dateTimeCheck = DATES_ACCEPTED;
        }
    } else if (value == CONTROL_STOP) {
        // The reason of a refused stop is not put in m_warnings, and the log below covers starts
        // only: the sender gets just the execution error.
        if (stopRecordAllowed(nullptr) && controller != nullptr)
            result = controller->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)) == 0 ? SCPI_NO_ERROR
                                                                                               : SCPI_EXECUTION_ERROR;
        else
            result = SCPI_EXECUTION_ERROR;
    } else {
        result = tc_c_alarmParameterNotAllowed;
    }
    if (result != SCPI_NO_ERROR && (value == CONTROL_QUICK_START || value == CONTROL_START)) {
        // Words for a refusal that the warning codes may not explain: moved times when the result
        // is 24, otherwise a refusal by the recording itself.
        const char* otherwise = result == tc_c_alarmSettingsConflict ? "its programmed times were moved, to be checked"
                                                                     : "refused by the recording";
        NX_WARN(contextAlarmLogger, "alarm {} refused ({}): {}", value == CONTROL_QUICK_START ? "quick start" : "start",
                result, startRefusalReasons(m_warnings, tc_c_alarmRefusals, m_contextMgr, otherwise));
    }
    // A success also refreshes the screen when old warnings were cleared above, since they would
    // otherwise stay displayed.
    if (result != SCPI_NO_ERROR || hadWarnings || !m_warnings.isEmpty()) {
        emit newWarnings();
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    return result;
}

const char* NxContextAlarm::restartName() const
{
    return "the alarm recording";
}

NxConf::NxConfProgRec* NxContextAlarm::restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    return configuration.progAlarm(true);
}

QDateTime NxContextAlarm::restartClock() const
{
    return m_clock();
}

// Reads the warnings left by the refused start, so it must be called before they are cleared or
// replaced by another request.
std::string NxContextAlarm::startRefusal(int result) const
{
    return startRefusalReasons(m_warnings, tc_c_alarmRefusals, m_contextMgr,
                               result == tc_c_alarmSettingsConflict ? "its programmed times were moved"
                                                                    : "refused by the recording");
}

// ---- Status followers --------------------------------------------------------------------

void NxContextAlarm::updateRecordingStatus(NxCtx::NxRecordingStatus status)
{
    // Stored before the submode is looked at, so that the start and stop checks stay right when
    // the schedule is not displayed.
    m_recordingStatus = status;
    NxAlarmSubMode mode;
    if (currentSubMode(&mode) && mode == ALARM_SUBMODE_SCHEDULE) {
        if (status == RECORDING_IDLE) {
            selectRow(ROW_START);
            removeWarnings({124});
            auto configuration = Configuration::get();
            // The clock has moved on during the recording, so the programme's dates are judged
            // again as soon as the schedule is idle.
            m_dateTimeCheck = checkDateTime(configuration->progAlarm(false), m_clock());
        } else {
            // Edition is left as soon as the status is no longer idle, and the selection goes to
            // the stop row, so the start is not being edited under a recording that uses it.
            if (m_editionMode) {
                m_editionMode = false;
                emit editionModeSelected(false, false);
            }
            selectRow(ROW_STOP);
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    // Nothing is written any more.
    if (status == RECORDING_NOT_READY || status == RECORDING_IDLE)
        m_writtenFiles.clear();
    // Relies on the order of the enumeration: statuses placed after RECORDING_IDLE are told as
    // true, idle itself as false.
    emit newRecordingStatus(status > RECORDING_IDLE);
}

void NxContextAlarm::updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status)
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return;
    if (mode == ALARM_SUBMODE_RECORD_LIST && status == RECORDING_IDLE) {
        removeWarnings({117});
        m_scheduleDisplay = true;
        emit newMenuButtons();
    } else if (mode == ALARM_SUBMODE_SCHEDULE) {
        if (status == RECORDING_IDLE) {
            removeWarnings({116, 125});
            emit newMenuButtons();
        } else if (status == RECORDING_STANDBY) {
            // Monitoring takes over while the schedule is shown: edition ends first, then the list
            // replaces the schedule, and the warnings are worked out for the new submode before
            // the display is sent. m_contextMgr cannot be null here, because currentSubMode
            // answered true.
            leaveEditionMode();
            setCurrentContextSubMode(m_contextMgr, ALARM_SUBMODE_RECORD_LIST);
            updateWarnings();
            m_contextMgr->sendNewDisplay();
            emit newMenuButtons();
        }
    }
}

void NxContextAlarm::updateInrushRecordingStatus(NxCtx::NxRecordingStatus status)
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_SCHEDULE)
        return;
    if (status == RECORDING_IDLE)
        removeWarnings({115, 121});
    // Sent for each status, not only idle, since an inrush recording that begins closes the start
    // key just as its end may open it.
    emit newMenuButtons();
}

void NxContextAlarm::updateRecordAllow(bool allowed)
{
    // Set before the signals, so that a slot called directly by newMenuButtons already sees the
    // new gate.
    m_recordAllowed = allowed;
    emit newMenuButtons();
    if (allowed)
        removeWarnings({114, 120});
}

void NxContextAlarm::updateSdcardMounted(bool mounted)
{
    if (mounted) {
        // Noted before the removal, after which the codes could no longer be found; the buttons
        // are redrawn only if a missing card was being reported.
        const bool had = isWarningPresent(119) || isWarningPresent(123);
        removeWarnings({119, 123});
        if (had)
            emit newMenuButtons();
        return;
    }
    // A campaign recorded by monitoring is shown under the monitor context, so losing the card
    // leads back there and not to the alarm list.
    if (m_recordingPath.contains(QStringLiteral("Monitoring"))) {
        NxContextMonitor* monitor = m_contextMgr->contextMonitor();
        m_contextMgr->switchDisplayContext(monitor, QVariant::fromValue(NxMonitorSubMode(2)), 0, false);
        m_contextMgr->sendNewDisplay();
        return;
    }
    NxAlarmSubMode mode = ALARM_SUBMODE_RECORD_LIST;
    // The schedule stays in place, as it shows settings and not files from the card.
    if (!currentSubMode(&mode) || mode == ALARM_SUBMODE_SCHEDULE)
        return;
    // The campaigns are gone with the card: back to an emptied list.
    if (mode == ALARM_SUBMODE_RECORD_DATA)
        m_contextMgr->removeFromHistory();
    leaveSchedule(true);
}

// ---- Live updates ------------------------------------------------------------------------

void NxContextAlarm::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    // Only alarm events of submode 1 go further, and those with "Monitoring" in their path are
    // left out next.
    if (event == nullptr || event->mode() != Nx::MODE_ALARM || event->subMode() != Nx::NxSubMode(1))
        return;
    const QString path = event->name();
    if (path.contains(QStringLiteral("Monitoring")))
        return;
    if (!addWrittenFiles(path)) {
        // When addWrittenFiles answers false the event is dropped, with one exception: a .kx file
        // while the data page is displayed, so that the open record is read again.
        NxAlarmSubMode mode;
        if (!(currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_DATA && path.endsWith(QStringLiteral(".kx"))))
            return;
    }
    // The value 4 leads to the directory call and 8 to the file calls; other values are ignored.
    // Discovery comes first, the contents next, and onParsingFinished closes the sequence.
    if (event->first() == 4) {
        m_campaignReader->onNewDirDiscover(path);
        m_campaignReader->onParsingFinished(path);
    } else if (event->first() == 8) {
        m_campaignReader->onNewFileDiscover(path);
        // Both the JSON and the binary reading are called for each file, without a test of its
        // suffix here.
        m_campaignReader->onNewJsonFileReading(path);
        m_campaignReader->onNewBinaryFileReading(path);
        m_campaignReader->onParsingFinished(path);
    }
}

void NxContextAlarm::manageParserError()
{
    // A stopped parser will bring nothing more, so the reading counts as finished, and the data
    // page is left as if the back key had been released. In other states only the warnings are
    // worked out again.
    if (m_campaignParser != nullptr && m_campaignParser->status(true) == NxCamp::NxCampaignParser::Stopped) {
        m_readingFinished = true;
        NxAlarmSubMode mode;
        if (currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_DATA)
            manageBackKeyReleased();
        return;
    }
    updateWarnings();
}

} // namespace NxCtx
