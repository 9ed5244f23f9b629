// The transient schedule: start and stop, quick start, the start and stop tests, the
// programmed campaign's rows and the restart after a power-off.
#include "Context/Recording/nxcontexttransient.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxheldschedule.h"
#include "Context/Recording/nxprogrammekept.h"
#include "Context/Recording/nxstartrefusal.h"
#include "Context/nxcontextmgr.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

namespace NxCtx {

namespace {

using Settings = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

// Results handed back to whoever made the request: 0 done, 6 unknown kind of request, 22 refused,
// 24 the programmed times were moved and have to be looked at before asking again.
constexpr int tc_c_scpiNoError = 0;
constexpr int tc_c_scpiParameterNotAllowed = 6;
constexpr int tc_c_scpiExecutionError = 22;
constexpr int tc_c_scpiSettingsConflict = 24;
constexpr unsigned long long tc_c_quickStartPeriodMs = 5000;

const auto contextTransientLogger = NX_LOGGER("NxContextTransient");

// What each warning of a refused start says in the log (programmed start, then quick start).
const NxRefusalReason tc_c_transientRefusals[] = {
    {1113, "a monitoring session is running", false},
    {1122, "a monitoring session is running", false},
    {1109, "recording not allowed", true},
    {1117, "recording not allowed", true},
    {1114, "no SD card", false},
    {1120, "no SD card", false},
    {1110, "surge detection is not possible with this hook-up", false},
    {1112, "an inrush recording is running", false},
    {1119, "an inrush recording is running", false},
    {1116, "the transient recording is running", false},
    {1121, "the transient recording is running", false},
};

} // namespace

bool NxContextTransient::startRecordAllowed()
{
    // As the start request goes: its checks, then the programme's times against the clock now.
    if (!startRecordAllowed(nullptr, false, false))
        return false;
    // Fetched with false, so that merely asking whether a start is possible does not mark the
    // programme as changed.
    auto settings = Settings::get();
    return checkProgrammeNow(settings->progTransient(false), PROGRAMME_PERIOD_MS, now()) == DATES_ACCEPTED;
}

QDateTime NxContextTransient::startKeyLapses()
{
    return startCheckLapses(Settings::get()->progTransient(false), PROGRAMME_PERIOD_MS);
}

// Start is tried first. With a recording in standby or in progress the start check fails and the
// stop check passes, so the key stops. During a monitoring session both fail and the key is
// refused.
NxContextRecording::NxStartKey NxContextTransient::startKey()
{
    if (startRecordAllowed())
        return START_KEY_START;
    return stopRecordAllowed(nullptr) ? START_KEY_STOP : START_KEY_REFUSED;
}

bool NxContextTransient::quickstartRecordAllowed()
{
    return startRecordAllowed(nullptr, true, false);
}

// Gathers the reasons in a list of its own, so the answer rests on this call and not on codes the
// caller's list already holds. A monitoring session or a running transient recording gives a
// single reason; the card, hook-up and inrush reasons are looked at when the recording is idle,
// and several can add up. fromMonitor skips the first test, which would otherwise refuse a start
// that the session itself asks for. Callers that want just the answer pass a null list.
bool NxContextTransient::startRecordAllowed(QVector<short>* list, bool quickStart, bool fromMonitor)
{
    QVector<short> codes;
    if (!fromMonitor && monitorStatus() != RECORDING_IDLE) {
        codes.append(quickStart ? 1122 : 1113);
    } else if (m_recordingStatus == RECORDING_IDLE) {
        // A card found full may have room again.
        if (!m_recordAllowed && m_contextMgr != nullptr && m_contextMgr->cardRoomAgain())
            m_recordAllowed = true;
        if (!m_recordAllowed)
            codes.append(quickStart ? 1117 : 1109);
        if (!sdCardMounted())
            codes.append(quickStart ? 1120 : 1114);
        // A programmed start that looks for more than transients needs a hook-up fit for surges. A
        // quick start skips this test because computeQuickStartRecordParameters chooses the
        // detection type from the hook-up.
        if (!quickStart && m_detectionType != NxConf::DETECTION_TRANSIENT && !m_surgeDetectionValid)
            codes.append(1110);
        if (inrushStatus() != RECORDING_IDLE)
            codes.append(quickStart ? 1119 : 1112);
    } else {
        codes.append(quickStart ? 1121 : 1116);
    }
    addWarnings(list, codes);
    return codes.isEmpty();
}

bool NxContextTransient::stopRecordAllowed(QVector<short>* list)
{
    // A monitoring session owns the transient recording it started.
    if (monitorStatus() != RECORDING_IDLE) {
        addWarning(list, 1113);
        return false;
    }
    // Any other state, idle or stopping for instance, gives false and adds no code, so the caller
    // has to word that refusal itself.
    return m_recordingStatus == RECORDING_STANDBY || m_recordingStatus == RECORDING_IN_PROGRESS;
}

// Writes the quick start's values over the user's programme, because the recording runs by that
// programme. The caller must have kept a copy beforehand if it wants to undo this after a refused
// start.
void NxContextTransient::computeQuickStartRecordParameters()
{
    {
        auto settings = Settings::get();
        NxConf::NxConfTransientQuickStart* quick = settings->transientQuickstart(true);
        NxConf::NxConfProgTransient* programme = settings->progTransient(true);
        // Minutes unless the unit says otherwise. A duration of 2 with the unit hour gives 2 *
        // 3600000 = 7200000 ms.
        unsigned long long unitMs = 60000ULL;
        if (quick->durationUnit() == NxConf::DURATION_UNIT_HOUR)
            unitMs = 3600000ULL;
        else if (quick->durationUnit() == NxConf::DURATION_UNIT_DAY)
            unitMs = 86400000ULL;
        const unsigned long long duration = quick->duration() * unitMs;
        // Surges are included exactly when the hook-up allows them. The member is set along with
        // the programme because the start check reads the member, not the programme.
        m_detectionType = NxConf::NxTransientOrSurgeDetection(m_surgeDetectionValid ? NxConf::DETECTION_SURGE_AND_TRANSIENT
                                                                                    : NxConf::DETECTION_TRANSIENT);
        QDateTime start;
        QDateTime stop;
        // Both times go in unset and come back worked out from the clock, the 5000 ms period and
        // the duration, ready to be stored.
        NxContextRecording::checkDateTime(&start, &stop, tc_c_quickStartPeriodMs, duration, true, now());
        programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        programme->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        programme->setName(quick->name());
        programme->setCount(quick->count());
        programme->setDetectionType(m_detectionType);
    }
    // The type just chosen fits the hook-up, so the warning about surge detection no longer
    // applies. The signal goes out after the block above has let go of the settings.
    removeWarning(1110);
    emit newWarnings();
}

// Common end of the requests: a refusal is logged with its reasons, and the screen is refreshed
// after a refusal or when the request cleared older warnings. A success that cleared nothing emits
// nothing. The result comes back unchanged, so a case can return straight through this call.
int NxContextTransient::answer(int result, bool emptied)
{
    if (result != tc_c_scpiNoError) {
        // The refusal table has no code for moved times or for a refusal by the recording itself,
        // so the wording for these is picked from the result.
        const char* otherwise =
            result == tc_c_scpiSettingsConflict ? "its programmed times were moved, to be checked"
                                              : "refused by the recording, or none running";
        NX_WARN(contextTransientLogger, "transient request refused ({}): {}", result,
                startRefusalReasons(m_warnings, tc_c_transientRefusals, m_contextMgr, otherwise));
    }
    if (result != tc_c_scpiNoError || emptied) {
        emit newWarnings();
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    return result;
}

// Kind 1 is the programmed start, 2 the quick start and 0 the stop. Warnings are cleared first, so
// the codes logged at the end belong to this request. Without a context manager the controller is
// null, and a start or stop is then refused with 22.
int NxContextTransient::execControlPanelRequest(int command, int kind, void* pointer)
{
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    const bool emptied = clearWarnings();
    NxContextTransientRecording* controller =
        m_contextMgr != nullptr ? m_contextMgr->contextTransientRecording() : nullptr;
    switch (kind) {
    case 1: {
        if (!startRecordAllowed(&m_warnings, false, false))
            return answer(tc_c_scpiExecutionError, emptied);
        {
            // The check may correct the stored times, hence the programme is fetched as changed.
            // The block releases the settings before the controller is asked to start.
            auto settings = Settings::get();
            m_dateTimeCheck =
                checkDateTimeValidity(settings->progTransient(true), nullptr, nullptr, PROGRAMME_PERIOD_MS, now());
        }
        const int check = m_dateTimeCheck;
        // The outcome moves into a local and the member goes back to accepted, so a correction
        // told to the user now does not linger into the next request.
        m_dateTimeCheck = DATES_ACCEPTED;
        if (check == DATES_ACCEPTED) {
            const bool started = controller != nullptr && controller->startTransient() == 0;
            return answer(started ? tc_c_scpiNoError : tc_c_scpiExecutionError, emptied);
        }
        // The two flags can be combined. When both times moved, the start comes first: row 3 is
        // the start time and row 4 the stop time, as in scheduleEnter. Nothing is recorded yet, so
        // the user can look at the new times and ask again.
        if (check == START_MOVED || check == (START_MOVED | STOP_MOVED)) {
            m_selectedObjRow = 3;
            return answer(tc_c_scpiSettingsConflict, emptied);
        }
        if (check == STOP_MOVED) {
            m_selectedObjRow = 4;
            return answer(tc_c_scpiSettingsConflict, emptied);
        }
        return answer(tc_c_scpiNoError, emptied);
    }
    case 2: {
        m_dateTimeCheck = DATES_ACCEPTED;
        if (!startRecordAllowed(&m_warnings, true, false))
            return answer(tc_c_scpiExecutionError, emptied);
        // Refused by the recording (a card found full), the programme stays the user's.
        const NxProgrammeKept<NxConf::NxConfProgTransient> kept(
            &NxConf::NxConfigurationWithoutMonitorMgnt::progTransient);
        // Has to come after the copy in kept is taken, or that copy would hold the quick start's
        // values instead of the user's. Once the recording has started, the quick start's values
        // stay in the programme.
        computeQuickStartRecordParameters();
        const bool started = controller != nullptr && controller->startTransient() == 0;
        if (!started)
            kept.giveBack();
        return answer(started ? tc_c_scpiNoError : tc_c_scpiExecutionError, emptied);
    }
    case 0: {
        if (!stopRecordAllowed(nullptr))
            return answer(tc_c_scpiExecutionError, emptied);
        const bool stopped =
            controller != nullptr && controller->stopTransient(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)) == 0;
        return answer(stopped ? tc_c_scpiNoError : tc_c_scpiExecutionError, emptied);
    }
    default:
        return answer(tc_c_scpiParameterNotAllowed, emptied);
    }
}

const char* NxContextTransient::restartName() const
{
    return "the transient recording";
}

NxConf::NxConfProgRec* NxContextTransient::restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    return configuration.progTransient(true);
}

QDateTime NxContextTransient::restartClock() const
{
    // The same clock as the start checks, so a restart judges the programme's times as an ordinary
    // start would.
    return now();
}

std::string NxContextTransient::startRefusal(int result) const
{
    // Reads m_warnings as the last request left them, so it has to be called before another
    // request clears them.
    return startRefusalReasons(m_warnings, tc_c_transientRefusals, m_contextMgr,
                               result == tc_c_scpiSettingsConflict ? "its programmed times were moved"
                                                                   : "refused by the recording");
}

// Steps the programme's detection type to the next or previous of the values 1 to 3 and brings the
// member that the start check reads into line.
void NxContextTransient::changeDetectionType(bool right)
{
    NxConf::TransientOrSurgeDetection type = NxConf::DETECTION_TRANSIENT;
    {
        auto settings = Settings::get();
        NxConf::NxConfProgTransient* programme = settings->progTransient(true);
        const int current = int(programme->getDetectionType().value());
        int next = right ? current + 1 : current - 1;
        // The choice wraps round at both ends: from 3 a step right gives 4 and becomes 1, and from
        // 1 a step left gives 0 and becomes 3.
        if (next > 3)
            next = 1;
        if (next < 1)
            next = 3;
        programme->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::TransientOrSurgeDetection(next)));
        type = programme->getDetectionType().value();
    }
    m_detectionType = NxConf::NxTransientOrSurgeDetection(type);
    // The surge warning goes when the new type no longer looks for surges or the hook-up allows
    // them. A change the other way adds no warning here; the start check does that.
    if (type == NxConf::DETECTION_TRANSIENT || m_surgeDetectionValid) {
        removeWarning(1110);
        emit newWarnings();
    }
    emit newMenuButtons();
}

namespace {

// The pop-up's wall-clock value in UTC; an hour earlier when that local time does not exist
// (the clocks went forward over it); invalid when neither can be read.
QDateTime transientScheduleUtc(NxCtx::NxPopUpValue const& value, NxTools::NxDateTimeZone const& zone)
{
    return zone.typedLocalToUtc(value.getDateTime());
}

// Programme times are stored in UTC and turned into local time just for the pop-up;
// transientScheduleUtc goes the opposite way.
QDateTime transientProgrammeTime(Nx::NxAdvancedTimeSpec const& time)
{
    QDateTime t;
    time.getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
    return t;
}

} // namespace

// One key press opens the pop-up with the stored value, the next writes the edited value back;
// m_editionMode tells which of the two this press is. Rows 2 to 5 are the count, the start, the
// stop and the name, and another row leaves the mode as it was.
void NxContextTransient::scheduleEnter()
{
    const int row = m_selectedObjRow;
    if (row < 2 || row > 5)
        return;
    bool stopProgrammed = false;
    QDateTime editedStop;
    {
        auto settings = Settings::get();
        NxConf::NxConfDateTime* dateTime = settings->dateTime(false);
        const NxTools::NxDateTimeZone zone(dateTime->timeZone(), dateTime->daylightSavingTime());
        NxConf::NxConfProgTransient* programme = settings->progTransient(true);
        switch (row) {
        case 2:
            // The pop-up was opened with the range 1 to MAX_COUNT, which is what the narrowing to
            // 16 bits relies on.
            if (m_editionMode)
                programme->setCount(uint16_t(m_popUpValue->getNumber()));
            else
                m_popUpValue->setNumber(programme->getCount(), 1, NxConf::NxConfProgTransient::MAX_COUNT, QString());
            break;
        case 3:
            if (m_editionMode) {
                QDateTime start = transientScheduleUtc(*m_popUpValue, zone);
                // A time that cannot be read leaves the stored start as it was, though the edition
                // still ends below.
                if (start.isValid()) {
                    NxContextRecording::checkDateTime(&start, nullptr, PROGRAMME_PERIOD_MS, 0, true, now());
                    programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
                    // The programme is checked as a whole after the start is stored, since the new
                    // start may not suit the stop already there.
                    m_dateTimeCheck = NxContextRecording::checkDateTime(programme, now());
                }
            } else {
                m_popUpValue->setDateTime(zone.utcToLocal(transientProgrammeTime(programme->getStart())),
                                          dateTime->dateFormat(), dateTime->timeFormat());
            }
            break;
        case 4:
            if (m_editionMode) {
                // Stored once the settings are released.
                editedStop = transientScheduleUtc(*m_popUpValue, zone);
            } else {
                m_popUpValue->setDateTime(zone.utcToLocal(transientProgrammeTime(programme->getStopProgrammed())),
                                          dateTime->dateFormat(), dateTime->timeFormat());
            }
            break;
        default:
            // The name itself is typed on the screen's keyboard into the pop-up value.
            if (!m_editionMode) {
                m_popUpValue->setStringCampaign(programme->getName(), 8);
            } else {
                const QString name = m_popUpValue->getString();
                // A name that is not valid is dropped without a message, and the former one stays.
                if (NxConf::NxConfProgRec::isValidName(name))
                    programme->setName(name);
            }
            break;
        }
    }
    // Valid just after an edited stop, since the other rows and the opening press leave it unset.
    // storeProgrammedEnd gets at the settings itself, which is why this waits until the block
    // above has ended.
    if (editedStop.isValid())
        stopProgrammed = storeProgrammedEnd(Nx::NxAdvancedTimeSpec(editedStop, 0));
    m_editionMode = !m_editionMode;
    emit editionModeSelected(m_editionMode, true);
    if (stopProgrammed)
        emit newStopProgrammed();
}

bool NxContextTransient::storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark)
{
    const NxRecordingStatus status = heldStatus(&NxContextStateMachines::transientState, m_recordingStatus);
    // The end is stored before the board hears of it, so an end that is refused here does not
    // reach the stop register.
    if (!storeEndAhead(
            status, [](Root& c, bool m) -> NxConf::NxConfProgRec* { return c.progTransient(m); }, end, now(), mark))
        return false;
    // The board ends a campaign under way at its stop register.
    if (scheduleHeld(status) && m_contextMgr != nullptr && m_contextMgr->contextFpga() != nullptr)
        m_contextMgr->contextFpga()->setFpgaStopProgrammedTransient(end.toTimeSpec());
    return true;
}

int NxContextTransient::moveHeldSchedule(QJsonObject const& document)
{
    return heldScheduleRequest(*this, &Root::progTransient, &NxContextStateMachines::transientState, "transient",
                               document, now());
}

} // namespace NxCtx
