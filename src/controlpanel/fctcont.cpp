#include "controlpanel/fctcont.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Common/nxobjectserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsecret.h"
#include "Configuration/nxsettingreader.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcprequest.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "tools/Json/nxjsondocumenttext.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <optional>

namespace NxControlPanel {

namespace {

const auto contLogger = NX_LOGGER("NxControlPanelCont");

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;
using Section = NxSerializer::NxObjectSerializer;

constexpr int BLOCK_READ_CHUNK = 10000;

// Which header suffixes must be 1 (levels from CONTrol = index 0).
enum ContSuffixRule : unsigned char {
    SUFFIX_TWO,            // CONTrol and the next level
    SUFFIX_THREE,          // the three levels
    SUFFIX_SETUP_IGNORED,  // two levels; SETUP may be 1 to 4 and means nothing
    SUFFIX_SETUP_SELECTS,  // two levels; SETUP n (1 to 4) selects set-up n
};

// While what the set form is refused.
enum ContBusy : unsigned char { BUSY_NEVER, BUSY_RECORDING, BUSY_COUNTING, BUSY_ANY };

enum ContFlag : unsigned {
    FLAG_NONE = 0,
    FLAG_QUERY_MARKS = 1,    // the query marks the section as changed
    FLAG_STORED_TEXT = 2,    // the answer in the stored form (currency as its escapes)
    FLAG_EMPTY_BLOCK = 4,    // a refused query still answers an empty block
    FLAG_SENSORS_REREAD = 8, // the set form has the configuration page re-read the sensors
    FLAG_ALARM_CHOICES = 16, // the set form refuses alarm slots the set-up pages never offer
};

struct ContRow {
    Section* (*section)(Root& root, int setup, bool changed);
    ContSuffixRule suffix;
    ContBusy busy;
    const char* secret; // member whose "Value" never leaves the instrument
    unsigned flags;
};

enum ContRowId {
    ROW_ALARM_SCHED,
    ROW_ALARM_SETUP,
    ROW_ALARM_SETUP_QUICK,
    ROW_CALC_DISP,
    ROW_CALC_HARM,
    ROW_CALC_NOMI,
    ROW_CALC_WAVE,
    ROW_ENERGY_SETUP,
    ROW_FLAGGING,
    ROW_HOOKUP,
    ROW_INRUSH_SCHED,
    ROW_INRUSH_SETUP,
    ROW_INRUSH_SETUP_QUICK,
    ROW_LANGUAGE,
    ROW_LCD_BRIG,
    ROW_LCD_COL,
    ROW_MONIT_SCHED,
    ROW_MONIT_SETUP_QUICK,
    ROW_MOTOR,
    ROW_RATIO,
    ROW_TIME,
    ROW_TRANS_SCHED,
    ROW_TRANS_SETUP,
    ROW_TRANS_SETUP_QUICK,
    ROW_TREND_SCHED,
    ROW_TREND_SETUP,
    ROW_TREND_SETUP_QUICK,
    ROW_NET_EMAIL,
    ROW_NET_ETHER,
    ROW_NET_HRX,
    ROW_NET_WAP,
    ROW_NET_WIFI,
    ROW_ICP,
    ROW_SSI,
    ROW_COUNT
};

// clang-format off
const ContRow tc_c_contRows[ROW_COUNT] = {
    {[](Root& c, int, bool m) -> Section* { return c.progAlarm(m); }, SUFFIX_THREE, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.alarm(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_ALARM_CHOICES},
    {[](Root& c, int, bool m) -> Section* { return c.alarmQuickstart(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.rtValues(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.harmonic(m); }, SUFFIX_TWO, BUSY_RECORDING, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.nominal(m); }, SUFFIX_TWO, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.waveform(m); }, SUFFIX_TWO, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.energy(m); }, SUFFIX_TWO, BUSY_COUNTING, nullptr, FLAG_STORED_TEXT},
    {[](Root& c, int, bool m) -> Section* { return c.flagging(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.hookUp(m); }, SUFFIX_TWO, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.progInrush(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.inrush(m); }, SUFFIX_SETUP_IGNORED, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.inrushQuickstart(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.language(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.lcd(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.colors(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.progMonitor(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.monitorQuickstart(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_QUERY_MARKS},
    {[](Root& c, int, bool m) -> Section* { return c.motor(m); }, SUFFIX_TWO, BUSY_COUNTING, nullptr, FLAG_STORED_TEXT},
    {[](Root& c, int, bool m) -> Section* { return c.sensorsRatios(m); }, SUFFIX_TWO, BUSY_ANY, nullptr, FLAG_SENSORS_REREAD},
    {[](Root& c, int, bool m) -> Section* { return c.dateTime(m); }, SUFFIX_TWO, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.progTransient(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.transient(m); }, SUFFIX_SETUP_IGNORED, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.transientQuickstart(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.progTrend(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int n, bool m) -> Section* { return c.trend(static_cast<signed char>(n - 1), m); }, SUFFIX_SETUP_SELECTS, BUSY_ANY, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.trendQuickstart(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.email(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_EMPTY_BLOCK},
    {[](Root& c, int, bool m) -> Section* { return c.ethernet(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.hrx(m); }, SUFFIX_TWO, BUSY_NEVER, "DevicePassword", FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.wap(m); }, SUFFIX_TWO, BUSY_NEVER, "Passphrase", FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.wifi(m); }, SUFFIX_TWO, BUSY_NEVER, "Passphrase", FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.icp(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
    {[](Root& c, int, bool m) -> Section* { return c.ssi(m); }, SUFFIX_TWO, BUSY_NEVER, nullptr, FLAG_NONE},
};
// clang-format on

// The set-up a suffix selects (1 when the command has none), 0 when the suffixes are refused.
int contSetup(ContRow const& row, indic const* ind)
{
    if (row.suffix == SUFFIX_THREE)
        return tstind(ind, 0, 2) == 0 ? 1 : 0;
    if (tstind(ind, 0, 1) != 0)
        return 0;
    if (row.suffix == SUFFIX_TWO)
        return 1;
    const int setup = ind->suffix[2];
    if (setup < 1 || setup > 4)
        return 0;
    return row.suffix == SUFFIX_SETUP_SELECTS ? setup : 1;
}

bool contBusy(ContBusy busy, NxCtx::NxContextStateMachines const& machines)
{
    switch (busy) {
    case BUSY_RECORDING:
        return machines.recordingInProgress();
    case BUSY_COUNTING:
        return machines.countingInProgress();
    case BUSY_ANY:
        return machines.countingOrRecordingOrProfileInProgress();
    case BUSY_NEVER:
        break;
    }
    return false;
}

int contRefusedQuery(ContRow const& row, NxTcpSendMessage* sender, int index)
{
    if (row.flags & FLAG_EMPTY_BLOCK)
        NxCont::answerBlock(sender, QByteArray());
    return index;
}

int contQuery(ContRow const& row, indic* ind, NxTcpSendMessage* sender)
{
    const int setup = contSetup(row, ind);
    if (setup == 0)
        return contRefusedQuery(row, sender, ERR_SUFFIX_OUT_OF_RANGE);
    if (ind->paramCount != 0)
        return contRefusedQuery(row, sender, ERR_MISSING_PARAMETER);
    QJsonObject document;
    {
        auto configuration = Live::get();
        row.section(*configuration, setup, (row.flags & FLAG_QUERY_MARKS) != 0)->write(document);
    }
    if (row.secret != nullptr) {
        const QString key = QLatin1String(row.secret);
        if (document.value(key).isObject()) {
            QJsonObject secret = document.value(key).toObject();
            secret.remove(QStringLiteral("Value"));
            document.remove(key);
            document.insert(key, secret);
        }
    }
    if (!NxCont::withoutSecrets(document))
        return ERR_EXECUTION;
    const QByteArray bytes = (row.flags & FLAG_STORED_TEXT) ? NxTools::NxJsonDocumentText::toText(document)
                                                            : QJsonDocument(document).toJson(QJsonDocument::Indented);
    return NxCont::answerBlock(sender, bytes);
}

// A slot that would never raise an alarm (its period, target or comparison not offered by its
// measurement) refuses the document whole. A document the section itself refuses is left to
// its reading.
int contAlarmChoices(QJsonObject const& document)
{
    NxConf::NxStrictReading strict;
    QJsonObject probe = document;
    if (NxConf::NxConfAlarm::leaveOutSilentSlots(probe) == 0)
        return ERR_NONE;
    NX_INFO(contLogger, "remote alarm set-up refused: it holds a slot that never raises an alarm");
    return ERR_ILLEGAL_PARAMETER_VALUE;
}

// The schedules of the recording kinds: while a kind runs by its own, the kind's context
// answers for it, as its schedule page does.
struct ContHeld {
    ContRowId row;
    NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)();
    NxCtx::NxControlPanelCommand kind;
};

const ContHeld tc_c_contHeld[] = {
    {ROW_ALARM_SCHED, &NxCtx::NxContextStateMachines::alarmState, NxCtx::CP_ALARM},
    {ROW_INRUSH_SCHED, &NxCtx::NxContextStateMachines::inrushState, NxCtx::CP_INRUSH},
    {ROW_MONIT_SCHED, &NxCtx::NxContextStateMachines::monitorState, NxCtx::CP_MONITOR},
    {ROW_TRANS_SCHED, &NxCtx::NxContextStateMachines::transientState, NxCtx::CP_TRANSIENT},
    {ROW_TREND_SCHED, &NxCtx::NxContextStateMachines::trendState, NxCtx::CP_TREND},
};

ContHeld const* contHeld(ContRow const& row)
{
    for (ContHeld const& held : tc_c_contHeld)
        if (&tc_c_contRows[held.row] == &row)
            return &held;
    return nullptr;
}

// Whether the schedule is held now: its kind runs by it, or a monitoring session runs the
// kind's recording.
bool contScheduleHeld(ContHeld const& held, NxCtx::NxContextStateMachines& machines)
{
    return NxCtx::scheduleHeld((machines.*held.state)()->status()) ||
           (held.kind != NxCtx::CP_INRUSH && NxCtx::scheduleHeld(machines.monitorState()->status()));
}

// Asked of the GUI side, where the kind's context takes the document as its page would, the
// board and the recording with it. Not asked (the hand-over closed): nothing changed.
int contHeldSchedule(ContHeld const& held, QJsonObject const& document)
{
    NxCtx::NxCpHeldSchedule asked;
    asked.document = document;
    semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_HELD_SCHEDULE, held.kind, &asked));
    if (!asked.answered) {
        NX_WARN(contLogger, "remote schedule left alone: the recording's side cannot be asked");
        return ERR_EXECUTION;
    }
    return asked.result;
}

int contSet(ContRow const& row, indic* ind, char* mass, QVector<NxCpRequest>* requests)
{
    const int setup = contSetup(row, ind);
    if (setup == 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    QByteArray data;
    const int received = NxCont::readBlock(paramAt(mass, 0).value.integer, &data);
    if (received != ERR_NONE)
        return received;

    // Held from the state test until the section has read the document; released last.
    std::optional<Machines::Wrapper> machines;
    ContHeld const* held = contHeld(row);
    if (row.busy != BUSY_NEVER || held != nullptr) {
        machines.emplace(Machines::get());
        if (contBusy(row.busy, **machines))
            return ERR_SETTINGS_CONFLICT;
    }
    if (row.flags & FLAG_SENSORS_REREAD)
        requests->append(NxCpRequest(NxCtx::CP_REFRESH_SENSORS, -1, nullptr));

    std::optional<Live::Wrapper> configuration;
    configuration.emplace(Live::get());
    if (!(*configuration)->system(false)->getPassword().isEmpty())
        return ERR_SETTINGS_CONFLICT;
    QJsonParseError parsed{};
    const QJsonDocument json = QJsonDocument::fromJson(data, &parsed);
    if (parsed.error != QJsonParseError::NoError || !json.isObject())
        return ERR_ILLEGAL_PARAMETER_VALUE;
    if (row.flags & FLAG_ALARM_CHOICES) {
        const int offered = contAlarmChoices(json.object());
        if (offered != ERR_NONE)
            return offered;
    }
    if (held != nullptr && contScheduleHeld(*held, **machines)) {
        // The GUI side takes both locks itself.
        configuration.reset();
        machines.reset();
        return contHeldSchedule(*held, json.object());
    }
    // Every value of a remote document is answered for: a refused one refuses the whole set-up.
    NxConf::NxStrictReading strict;
    const int rc = row.section(**configuration, setup, false)->read(json.object());
    if (rc != 0) {
        NX_INFO(contLogger, "remote settings refused by the section (code {})", rc);
        return ERR_ILLEGAL_PARAMETER_VALUE;
    }
    return ERR_NONE;
}

int contRun(ContRowId id, indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    ContRow const& row = tc_c_contRows[id];
    return ind->query ? contQuery(row, ind, sender) : contSet(row, ind, mass, requests);
}

} // namespace

namespace NxCont {

int ratioSensors(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    return contRun(ROW_RATIO, ind, mass, requests, sender);
}

int readBlock(int length, QByteArray* document)
{
    static_assert(BLOCK_READ_CHUNK > 0, "chunks hold bytes");
    // One fixed chunk buffer and its terminating zero; the interpreter thread is its only user.
    static char s_chunk[BLOCK_READ_CHUNK + 1];
    int remaining = std::max(length, 0);
    while (remaining > 0) {
        const int count = std::min(remaining, BLOCK_READ_CHUNK);
        int read = 0;
        const int rc = getParameterValue(3, s_chunk, count, &read, 0);
        if (rc != ERR_NONE)
            return rc;
        // The interpreter is ending: what reads now is end-of-line, not the client's data.
        if (charactersClosed())
            return ERR_EXECUTION;
        s_chunk[std::min(std::max(read, 0), count)] = '\0';
        document->append(s_chunk);
        remaining -= count;
    }
    return ERR_NONE;
}

int answerBlock(NxTcpSendMessage* sender, QByteArray const& bytes)
{
    int rc = sender->entete_INT(3, bytes.size());
    if (rc == ERR_NONE && !bytes.isEmpty())
        rc = sender->putMessage(bytes.constData(), bytes.size());
    return rc;
}

bool withoutSecrets(QJsonObject& document)
{
    if (!NxConf::NxSecret::holdsSecrets(document))
        return true;
    NX_ERROR(contLogger, "a remote answer would hold a secret: not answered");
    return false;
}

} // namespace NxCont

int ContAlarmSched(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_ALARM_SCHED, i, m, r, s); }
int ContAlarmSetup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_ALARM_SETUP, i, m, r, s); }
int ContAlarmSetupQuick(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_ALARM_SETUP_QUICK, i, m, r, s); }
int ContCalcDisp(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_CALC_DISP, i, m, r, s); }
int ContCalcHarm(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_CALC_HARM, i, m, r, s); }
int ContCalcNomi(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_CALC_NOMI, i, m, r, s); }
int ContCalcWave(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_CALC_WAVE, i, m, r, s); }
int ContEnergySetup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_ENERGY_SETUP, i, m, r, s); }
int ContFlagging(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_FLAGGING, i, m, r, s); }
int ContHookup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_HOOKUP, i, m, r, s); }
int ContInrushSched(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_INRUSH_SCHED, i, m, r, s); }
int ContInrushSetup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_INRUSH_SETUP, i, m, r, s); }
int ContInrushSetupQuick(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_INRUSH_SETUP_QUICK, i, m, r, s); }
int ContLanguage(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_LANGUAGE, i, m, r, s); }
int ContLcdBrig(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_LCD_BRIG, i, m, r, s); }
int ContLcdCol(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_LCD_COL, i, m, r, s); }
int ContMonitSched(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_MONIT_SCHED, i, m, r, s); }
int ContMonitSetupQuick(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_MONIT_SETUP_QUICK, i, m, r, s); }
int ContMotor(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_MOTOR, i, m, r, s); }
int ContTime(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TIME, i, m, r, s); }
int ContTransSched(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TRANS_SCHED, i, m, r, s); }
int ContTransSetup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TRANS_SETUP, i, m, r, s); }
int ContTransSetupQuick(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TRANS_SETUP_QUICK, i, m, r, s); }
int ContTrendSched(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TREND_SCHED, i, m, r, s); }
int ContTrendSetup(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TREND_SETUP, i, m, r, s); }
int ContTrendSetupQuick(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_TREND_SETUP_QUICK, i, m, r, s); }
int ContNetEmail(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_NET_EMAIL, i, m, r, s); }
int ContNetEher(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_NET_ETHER, i, m, r, s); }
int ContNetHrx(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_NET_HRX, i, m, r, s); }
int ContNetWap(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_NET_WAP, i, m, r, s); }
int ContNetWifi(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_NET_WIFI, i, m, r, s); }
int ContIcp(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_ICP, i, m, r, s); }
int ContSsi(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s) { return contRun(ROW_SSI, i, m, r, s); }

} // namespace NxControlPanel
