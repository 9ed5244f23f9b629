/*
 * Drives the CONT commands through a control panel session and checks the answers, the error queue
 * and the live configuration behind them. Section documents travel as length-prefixed blocks: a
 * test queries one, changes it with jq or Qt's JSON classes, sends it back and reads the queued
 * error. The recording and counting state machines are set by hand to provoke refusals, and the
 * receiver's record shows what was passed on instead of being done by the interpreter. Tests on
 * user profiles add a current user and stored files under the fixture's root.
 */
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxsecret.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "nxcontsession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using NxCpTest::ContSessionTest;

// Answers are compared whole, terminator included; this text has a space before its "\n\r" and the
// error texts below have none.
const std::string c_contNoError = "0,No error \n\r";
const std::string c_contSuffix = "-114,Header suffix out of range\n\r";
const std::string c_contMissing = "-109,Missing parameter\n\r";
const std::string c_contConflict = "-221,Settings conflict\n\r";
const std::string c_contIllegal = "-224,Illegal parameter value\n\r";
const std::string c_contExecution = "-200,Execution error\n\r";

// A parse error fails the test but does not stop it: the caller gets an empty object. A document
// whose top level is an array gives an empty object too, so compare against something known not to
// be empty.
QJsonObject contParsed(std::string const& bytes)
{
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << bytes;
    return d.object();
}

// Takes any section that has write(QJsonObject&) and gives the expected content from the section's
// own writer, so tests need no copy of the documents.
template <typename Section> QJsonObject contWritten(Section* section)
{
    QJsonObject json;
    section->write(json);
    return json;
}

// jq, the configuration tools' own peer, on a document: its output, or "<jq failed>".
std::string contJq(std::string const& document, std::string const& filter, bool raw = false)
{
    QProcess jq;
    QStringList args;
    if (raw)
        args << QStringLiteral("-r");
    // The filter goes to jq as one argument without a shell, so its quotes and bars need no
    // further escaping.
    args << QString::fromStdString(filter);
    jq.start(QStringLiteral("jq"), args);
    if (!jq.waitForStarted(5000))
        return "<jq failed>";
    jq.write(document.data(), qint64(document.size()));
    // jq reads up to the end of its input; without this close it would wait for more and the wait
    // below would run out.
    jq.closeWriteChannel();
    if (!jq.waitForFinished(10000) || jq.exitCode() != 0)
        return "<jq failed>";
    // jq ends its output with a newline, which is why the expected texts in the tests end with
    // "\n".
    return jq.readAllStandardOutput().toStdString();
}

class ContCommands : public ContSessionTest {
protected:
    // Once the system section has a password, the set forms answer a settings conflict. The ASSERT
    // leaves only this helper when it fails, not the calling test.
    void lock()
    {
        auto c = Live::get();
        ASSERT_EQ(c->system(false)->setPassword(QStringLiteral("secret-1")), 0);
    }
};

TEST_F(ContCommands, LanguageAnswersABlockOfTheSectionAndNothingAfter)
{
    std::string head;
    const std::string bytes = query("CONT:LANG?", &head);
    // The shortest head has three characters: "#", the count of length digits, and one length
    // digit.
    ASSERT_GE(head.size(), 3u);
    // For a document of 123 bytes the head is "#3123": the digit 3 equals 5 - 2, and "123" is the
    // size checked next. The closing newline is part of the counted bytes.
    EXPECT_EQ(size_t(head[1] - '0'), head.size() - 2);
    EXPECT_EQ(std::stoul(head.substr(2)), bytes.size());
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(contParsed(bytes), contWritten(Live::get()->language(false)));
    EXPECT_EQ(m_session->extra(), "");
}

// One message and its outcome: answered says that a block comes before the error is read, and
// error is the queue's next entry, "No error" for a form that is accepted.
struct ContRefusal {
    const char* message;
    bool answered;
    std::string error;
};

// Suffixes, parameter counts and blocks: each case's answer, if any, then the queued error.
TEST_F(ContCommands, SuffixesParametersAndBlocks)
{
    // "#10" is a block of length zero, "#15[1,2]" one of five bytes that is valid JSON but an
    // array; both are illegal values. A parameter after a query counts as -109, and the e-mail
    // query is the one here that still sends a block with it.
    const ContRefusal cases[] = {
        {"CONT:ALARM2:SETUP?\n", false, c_contSuffix},
        {"CONT:ALARM:SETUP2?\n", true, c_contNoError},
        {"CONT:ALARM:SCHED2?\n", false, c_contSuffix},
        {"CONT:TREND:SETUP5?\n", false, c_contSuffix},
        {"CONT:INRUSH:SETUP3?\n", true, c_contNoError},
        {"CONT:LANG? 1\n", false, c_contMissing},
        {"CONT:LANG\n", false, c_contMissing},
        {"CONT:LANG #10\n", false, c_contIllegal},
        {"CONT:HOOKUP #15[1,2]\n", false, c_contIllegal},
        {"CONT:NET:ETHER? 1\n", false, c_contMissing},
        {"CONT:NET:EMAIL? 1\n", true, c_contMissing},
    };
    for (ContRefusal const& c : cases) {
        SCOPED_TRACE(c.message);
        m_session->send(c.message);
        if (c.answered) {
            // Looking backwards from position 0 tests the prefix alone: a block that merely
            // contains the text further on still passes.
            EXPECT_EQ(block().rfind("<no block", 0), std::string::npos);
        }
        EXPECT_EQ(error(), c.error);
        EXPECT_EQ(m_session->extra(50), "");
    }
    // The e-mail's refused query is the empty block.
    m_session->send("CONT:NET:EMAIL? 1\n");
    // One length digit, and that digit is 0: the client gets a well-formed block with nothing in
    // it.
    EXPECT_EQ(m_session->receive(3), "#10");
    EXPECT_EQ(error(), c_contMissing);
}

TEST_F(ContCommands, TrendSetupSuffixSelectsTheSetUp)
{
    {
        auto c = Live::get();
        // Suffix 3 is index 2. An empty section would also equal the empty object that a failed
        // parse returns, so the comparison below needs this check.
        ASSERT_NE(contWritten(c->trend(2, false)), QJsonObject());
    }
    const std::string third = query("CONT:TREND:SETUP3?");
    EXPECT_EQ(contParsed(third), contWritten(Live::get()->trend(2, false)));
}

// Ranks the instrument does not record, or a first rank above the last, refuse the set-up; the
// set-up keeps what it had.
TEST_F(ContCommands, TrendSetupWithRanksTheInstrumentDoesNotRecordIsRefused)
{
    const std::string before = query("CONT:TREND:SETUP1?");
    // The cases are a range wholly above the recorded ranks, one that starts at 128, one with its
    // ends swapped (120 to 5), and a last interharmonic of 200 with the first left alone. Each
    // filter starts from the same document, so the cases do not build on each other.
    for (const char* filter : {".Harmonic.Values.\"A-h\" |= (.HarmonicSelected = true | .FirstHarmonic = 200 | "
                               ".LastHarmonic = 300)",
                               ".Harmonic.Values.\"A-h\" |= (.FirstHarmonic = 128 | .LastHarmonic = 130)",
                               ".Harmonic.Values.\"V-h\" |= (.FirstHarmonic = 120 | .LastHarmonic = 5)",
                               ".InterHarmonic.Values.\"U-ih\".LastInterHarmonic = 200"}) {
        SCOPED_TRACE(filter);
        set("CONT:TREND:SETUP1", contJq(before, filter));
        EXPECT_EQ(error(), c_contIllegal);
        EXPECT_EQ(query("CONT:TREND:SETUP1?"), before);
    }
    set("CONT:TREND:SETUP1", contJq(before, ".Harmonic.Values.\"V-h\" |= (.FirstHarmonic = 5 | .LastHarmonic = 25)"));
    // The same kind of edit with 5 to 25 goes through, which ties the refusals above to the ranks
    // and not to the way the document was changed.
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_EQ(contJq(query("CONT:TREND:SETUP1?"), ".Harmonic.Values.\"V-h\" | [.FirstHarmonic, .LastHarmonic]", true),
              "[\n  5,\n  25\n]\n");
}

// Every schedule reads its dates with the same parser: one the instrument cannot hold is refused
// and the schedule keeps what it had.
TEST_F(ContCommands, ScheduleDatesOutsideWhatTheInstrumentStoresAreRefused)
{
    for (const char* command :
         {"CONT:TREND:SCHED", "CONT:ALARM:SCHED", "CONT:INRUSH:SCHED", "CONT:TRANS:SCHED", "CONT:MONIT:SCHED"}) {
        // The first date lies before 1970. The second reads as 1970, but 00:30 at +01:00 is 23:30
        // UTC on the last day of 1969. The third is 4294967296 seconds after the epoch, one more
        // than 32 unsigned bits hold.
        const std::string before = query(std::string(command) + "?");
        for (const char* filter : {".Start.Value = \"1969-01-01_00h00m00s000000000+00h00\"",
                                   ".Start.Value = \"1970-01-01_00h30m00s000000000+01h00\"",
                                   ".StopProgrammed.Value = \"2106-02-07_06h28m16s000000000+00h00\""}) {
            SCOPED_TRACE(std::string(command) + " " + filter);
            set(command, contJq(before, filter));
            EXPECT_EQ(error(), c_contIllegal);
            EXPECT_EQ(query(std::string(command) + "?"), before);
        }
        set(command, contJq(before, ".Start.Value = \"2031-05-06_07h08m09s000000000+00h00\""));
        // A date inside the range is taken by the same command, and it reads back with the same
        // text, nanoseconds and offset included.
        EXPECT_EQ(error(), c_contNoError) << command;
        EXPECT_EQ(contJq(query(std::string(command) + "?"), ".Start.Value", true),
                  "2031-05-06_07h08m09s000000000+00h00\n")
            << command;
    }
}

// A schedule whose kind runs by it (waits, records or stops), or whose recording a monitoring
// session runs, is the kind's context's to answer, as its page would: the interpreter hands the
// document over whole, answers what it is told and changes nothing itself. Idle, and before the
// kind is ready, the schedule is read here.
TEST_F(ContCommands, AScheduleItsKindRunsByIsHandedToTheKindsContext)
{
    using States = NxCtx::NxContextStateMachines;
    // Ties each schedule command to the state machine that governs it, through a pointer to member
    // function, and to the kind number expected in the request.
    const struct Kind {
        const char* command;
        NxCtx::NxRecordingState* (States::*state)();
        int kind;
    } kinds[] = {
        {"CONT:ALARM:SCHED", &States::alarmState, NxCtx::CP_ALARM},
        {"CONT:INRUSH:SCHED", &States::inrushState, NxCtx::CP_INRUSH},
        {"CONT:MONIT:SCHED", &States::monitorState, NxCtx::CP_MONITOR},
        {"CONT:TRANS:SCHED", &States::transientState, NxCtx::CP_TRANSIENT},
        {"CONT:TREND:SCHED", &States::trendState, NxCtx::CP_TREND},
    };
    for (Kind const& kind : kinds) {
        const std::string before = query(std::string(kind.command) + "?");
        // A changed name is enough to tell the two documents apart, and it is valid by itself, so
        // any refusal comes from the status.
        const std::string renamed = contJq(before, ".Name.Value = \"OTHER\"");
        for (NxCtx::NxRecordingStatus status :
             {NxCtx::RECORDING_NOT_READY, NxCtx::RECORDING_IDLE, NxCtx::RECORDING_STANDBY, NxCtx::RECORDING_IN_PROGRESS,
              NxCtx::RECORDING_STOPPING}) {
            SCOPED_TRACE(std::string(kind.command) + " with the status " + std::to_string(int(status)));
            ((*Machines::get()).*kind.state)()->setStatus(status);
            // The receiver keeps its documents across the passes, so the checks use the growth
            // since this point and not a total.
            const size_t asked = m_receiver.heldDocuments().size();
            // Set for each status, also those where nobody should be asked: if the interpreter
            // asked anyway, the non-zero result would surface as an error.
            m_receiver.setHeldResult(24);
            set(kind.command, renamed);
            // Relies on the order of the status values: not ready and idle are not above
            // RECORDING_IDLE, while standby, in progress and stopping are.
            if (status > NxCtx::RECORDING_IDLE) {
                // A non-zero result from the kind's side reaches the client as a settings
                // conflict.
                EXPECT_EQ(error(), c_contConflict);
                ASSERT_EQ(m_receiver.heldDocuments().size(), asked + 1);
                EXPECT_EQ(m_receiver.heldDocuments().back(), contParsed(renamed));
                EXPECT_EQ(std::get<0>(m_receiver.requests().back()), int(NxCtx::CP_HELD_SCHEDULE));
                EXPECT_EQ(std::get<1>(m_receiver.requests().back()), kind.kind);
                // The receiver records the document without applying it, so an unchanged query
                // shows that the interpreter wrote nothing itself. The same holds after the result
                // 0 below.
                EXPECT_EQ(query(std::string(kind.command) + "?"), before);
                m_receiver.setHeldResult(0);
                set(kind.command, renamed);
                EXPECT_EQ(error(), c_contNoError);
                EXPECT_EQ(query(std::string(kind.command) + "?"), before);
            } else {
                EXPECT_EQ(error(), c_contNoError);
                EXPECT_EQ(m_receiver.heldDocuments().size(), asked);
                // Compared as objects, because jq's layout need not match that of the instrument's
                // answer. The old document is then put back for the next status.
                EXPECT_EQ(contParsed(query(std::string(kind.command) + "?")), contParsed(renamed));
                set(kind.command, before);
                EXPECT_EQ(error(), c_contNoError);
            }
        }
        ((*Machines::get()).*kind.state)()->setStatus(NxCtx::RECORDING_IDLE);
    }

    // A monitoring session runs the alarm, transient and trend recordings: their schedules are
    // handed over too, not the inrush one's.
    Machines::get()->monitorState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The monitoring schedule is handed over as well here, since its own state machine is the one
    // in progress.
    for (Kind const& kind : kinds) {
        SCOPED_TRACE(std::string(kind.command) + " in a monitoring session");
        const size_t asked = m_receiver.heldDocuments().size();
        set(kind.command, query(std::string(kind.command) + "?"));
        // The held result is still the 0 left by the last pass above, so a hand-over ends without
        // an error.
        EXPECT_EQ(error(), c_contNoError);
        EXPECT_EQ(m_receiver.heldDocuments().size(), asked + (kind.kind == NxCtx::CP_INRUSH ? 0 : 1));
    }

    // No GUI side to ask: nothing changes, and the client hears so.
    openSession(nullptr);
    // The monitoring session is still in progress, so the trend schedule has to be handed over,
    // and with a null receiver that ends in -200 instead of a local change.
    const std::string before = query("CONT:TREND:SCHED?");
    set("CONT:TREND:SCHED", contJq(before, ".Name.Value = \"OTHER\""));
    EXPECT_EQ(error(), c_contExecution);
    EXPECT_EQ(query("CONT:TREND:SCHED?"), before);
}

TEST_F(ContCommands, LockedConfigurationRefusesEverySetForm)
{
    lock();
    // Queries still work under the lock. This one document serves all the commands below, most of
    // which it does not fit: the conflict shows that the lock is tested before the content.
    const std::string lcd = query("CONT:LCD:BRIG?");
    for (const char* command : {"CONT:LCD:BRIG", "CONT:LANG", "CONT:HARM", "CONT:NET:WIFI", "CONT:MOTOR"}) {
        SCOPED_TRACE(command);
        set(command, lcd);
        EXPECT_EQ(error(), c_contConflict);
    }
    // Unlocked, this empty block is an illegal value; here the lock answers first.
    m_session->send("CONT:LANG #10\n");
    EXPECT_EQ(error(), c_contConflict);
}

// Three sections out, changed by jq, and back in.
TEST_F(ContCommands, RoundTripsThroughJq)
{
    // filter changes the document before it is sent, check picks the value out of the document
    // read back, and expected is jq's print of it.
    struct Trip {
        const char* command;
        const char* filter;
        const char* check;
        const char* expected;
    };
    const Trip trips[] = {
        {"CONT:LCD:BRIG", ".Brightness.Value = 11", ".Brightness.Value", "11\n"},
        {"CONT:HARM", ".MSV1.Value = 300", ".MSV1.Value", "300\n"},
        {"CONT:MOTOR", ".MotorRpm.Value = 1500", ".MotorRpm.Value", "1500\n"},
    };
    for (Trip const& t : trips) {
        SCOPED_TRACE(t.command);
        const std::string changed = contJq(query(std::string(t.command) + "?"), t.filter);
        set(t.command, changed);
        EXPECT_EQ(error(), c_contNoError);
        EXPECT_EQ(contJq(query(std::string(t.command) + "?"), t.check), t.expected);
    }
    // Looks at the configuration itself, so a command that merely echoed the document would not
    // pass.
    EXPECT_EQ(Live::get()->lcd(false)->brightnessLevel(), 11);
    // Remote changes are not the instrument's own: the change list stays empty.
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "0\n\r");
}

TEST_F(ContCommands, RefusedDocumentKeepsTheOldValues)
{
    const std::string before = query("CONT:LCD:BRIG?");
    set("CONT:LCD:BRIG", contJq(before, ".Brightness.Value = 99"));
    // 99 is well-formed but refused by the section; the document sent next breaks off in
    // mid-object. Both end in the same error, and the single query at the end covers both.
    EXPECT_EQ(error(), c_contIllegal);
    set("CONT:LCD:BRIG", "{\"Brightness\": ");
    EXPECT_EQ(error(), c_contIllegal);
    EXPECT_EQ(query("CONT:LCD:BRIG?"), before);
}

// A remote document answers for every value: an address the section refuses refuses it whole,
// where a profile document keeps the old address and reads the rest.
TEST_F(ContCommands, NetworkDocumentWithARefusedAddressIsRefusedWhole)
{
    const std::string before = query("CONT:NET:ETHER?");
    // Each filter joins a bad address to a DHCP value that is fine by itself, so the test covers
    // taking part of a document and not just the address.
    for (const char* filter :
         {".IpAddr.Value = \"\" | .DHCP.Value = true", ".Netmask.Value = \"1.2.3\" | .DHCP.Value = true"}) {
        SCOPED_TRACE(filter);
        set("CONT:NET:ETHER", contJq(before, filter));
        EXPECT_EQ(error(), c_contIllegal);
        EXPECT_EQ(query("CONT:NET:ETHER?"), before);
    }
    set("CONT:NET:ETHER", contJq(before, ".IpAddr.Value = \"10.2.3.4\""));
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_EQ(Live::get()->ethernet(false)->manualIpConfig().ipAddr().toStdString(), "10.2.3.4");
}

// One alarm slot object as the set-up document holds it.
QJsonObject contAlarmSlot(bool enable, const char* type, const char* target, const char* period, const char* direction,
                          double threshold)
{
    // Settings are stored as objects with a "Value" member; v wraps a plain value that way. The
    // threshold and the minimum duration carry a prefix or unit beside it and are written out.
    auto v = [](QJsonValue const& value) { return QJsonObject{{"Value", value}}; };
    // What the tests do not vary is fixed: harmonic order 0, a duration of 1 s, 1% hysteresis, no
    // mail and no SMS. A refusal therefore comes from the type, target, period, direction or
    // threshold passed in.
    return QJsonObject{{"Enable", v(enable)},
                       {"AlarmType", v(type)},
                       {"Targets", v(target)},
                       {"Period", v(period)},
                       {"HarmonicOrder", v(0)},
                       {"InequalityDirection", v(direction)},
                       {"TriggeringThreshold", QJsonObject{{"Value", threshold}, {"Prefix", " "}}},
                       {"MinimumDuration", QJsonObject{{"Value", 1}, {"Unit", "s"}}},
                       {"Hysteresis", v("1%")},
                       {"Mail", v(false)},
                       {"Sms", v(false)}};
}

TEST_F(ContCommands, AlarmSlotsThePagesNeverOfferAreRefusedWhole)
{
    // enable goes into the slot as it is; offered is the expected outcome and decides which checks
    // run.
    struct Case {
        const char* type;
        const char* target;
        const char* period;
        const char* direction;
        double threshold;
        bool enable;
        bool offered;
    };
    // Refused cases have accepted neighbours: Arms on 4L fails at 200ms and passes at 10/12c, Pst
    // on 3L fails at 10/12c and passes at 10min.
    const Case cases[] = {
        {"Arms", "4L", "200ms", ">", 5, true, false},    // Arms has 0.5c, 10/12c and 150/180c only
        {"Hz", "", "200ms", "<", 49.9, true, false},     // Hz has 0.5c, 10/12c, 150/180c and 10s
        {"Arms", "4L", "200ms", ">", 5, false, false},   // disabled, still never offered
        {"Hz", "3L", "10/12c", "<", 49.9, true, false},  // Hz has no channel
        {"Urms", "4L", "10/12c", ">", 250, true, false}, // Urms is on 3L only
        {"Pst", "3L", "10/12c", ">", 1, true, false},    // Pst is on 10min only
        {"|P|", "N", "200ms", ">", 100, true, false},    // P is on 3L and S only
        {"Arms", "4L", "10/12c", ">", 5, true, true},    {"Hz", "", "10/12c", "<", 49.9, true, true},
        {"Hz", "", "10s", "<", 49.9, true, true},        {"Pst", "3L", "10min", ">", 1, true, true},
        {"|P|", "S", "3s", ">", 100, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.target + " " + c.period);
        {
            // Slot 1 holds a set-up of its own, slot 2 none.
            auto live = Live::get();
            // Resets the whole alarm section, so a slot accepted in an earlier case cannot pass
            // for a result of this one.
            NxConf::NxConfAlarm fresh;
            *live->alarm(false) = fresh;
            NxConf::NxAlarmParameters first;
            first.setEnable(true);
            first.setType(NxConf::ALARM_MEAS_VRMS);
            first.setTriggeringThreshold(200.0f);
            // Slots count from 0 here and from 1 in the document: index 0 is "AlarmNum01".
            ASSERT_EQ(live->alarm(false)->setAlarmParameters(0, first), 0);
        }
        const std::string before = query("CONT:ALARM:SETUP?");
        QJsonObject document = contParsed(before);
        // The same document changes slot 1 as well: a refusal keeps it too.
        document.insert("AlarmNum01", contAlarmSlot(true, "Vrms", "3L", "10/12c", ">", 260));
        document.insert("AlarmNum02", contAlarmSlot(c.enable, c.type, c.target, c.period, c.direction, c.threshold));
        set("CONT:ALARM:SETUP", QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(error(), c.offered ? c_contNoError : c_contIllegal);
        const NxConf::NxAlarmParameters second = Live::get()->alarm(false)->getAlarmParameters(1);
        if (c.offered) {
            EXPECT_EQ(second.getType().toText().toStdString(), c.type);
            EXPECT_EQ(second.getFrameType().toText().toStdString(), c.period);
            // Slot 1 went from 200 to 260, so the accepted document was applied as a whole.
            EXPECT_FLOAT_EQ(Live::get()->alarm(false)->getAlarmParameters(0).getTriggeringThreshold(), 260.0f);
        } else {
            // ALARM_MEAS_END is the type of an empty slot. The query after it would also show a
            // change in slot 1, whose new set-up was valid.
            EXPECT_EQ(second.getType().value(), NxConf::ALARM_MEAS_END);
            EXPECT_EQ(query("CONT:ALARM:SETUP?"), before);
        }
    }
}

TEST_F(ContCommands, RecordingAndCountingRefuseTheirSections)
{
    // The documents are read before any state changes. All but the brightness go back as they
    // came, so a refusal can only come from the state.
    const std::string harm = query("CONT:HARM?");
    const std::string lcd = query("CONT:LCD:BRIG?");
    const std::string energy = query("CONT:ENERGY:SETUP?");
    const std::string motor = query("CONT:MOTOR?");
    const std::string hookup = query("CONT:HOOKUP?");
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    set("CONT:HARM", harm);
    EXPECT_EQ(error(), c_contConflict);
    set("CONT:LCD:BRIG", contJq(lcd, ".Brightness.Value = 3"));
    // The display brightness stays settable during a recording that blocks the harmonic section.
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_EQ(Live::get()->lcd(false)->brightnessLevel(), 3);

    // The recording ends before the counting starts, so each refusal has a single cause.
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IDLE);
    Machines::get()->energyState()->setStatus(NxCtx::COUNTING_RUNNING);
    for (auto const& [command, document] : {std::pair{"CONT:ENERGY:SETUP", energy}, std::pair{"CONT:MOTOR", motor},
                                            std::pair{"CONT:HOOKUP", hookup}}) {
        SCOPED_TRACE(command);
        set(command, document);
        EXPECT_EQ(error(), c_contConflict);
    }
    set("CONT:HARM", harm);
    // The section the recording refused is taken while energy is being counted: the two states
    // guard different sections.
    EXPECT_EQ(error(), c_contNoError);
}

TEST_F(ContCommands, StatusListsTheInstrumentsChangesOnce)
{
    {
        // Asking for a section with true marks it as changed on the instrument; the other tests
        // pass false to reach a section without a mark.
        auto c = Live::get();
        c->language(true);
        c->wifi(true);
    }
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "cont:lang?,cont:net:wifi?\n\r");
    // The answer above cleared the marks, so the same query now gives "0".
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "0\n\r");

    Live::get()->profile(true);
    // The lower-case form without a question mark is answered like the query, and one mark on the
    // profile lists two commands.
    m_session->send("cont:stat\n");
    EXPECT_EQ(line(), "cont:user:set?,cont:user?\n\r");

    // A mark on the motor section has no entry in the list: the answer is "0", yet the mark is
    // cleared with the rest.
    Live::get()->motor(true);
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "0\n\r");
    EXPECT_EQ(Live::get()->getConfigurationChanged(), 0u);

    // The refused form must not use up the mark: it is still set after the error, and the next
    // valid query reports it.
    Live::get()->wap(true);
    m_session->send("CONT:STAT? 1\n");
    EXPECT_EQ(error(), "-108,Parameter not allowed\n\r");
    EXPECT_NE(Live::get()->getConfigurationChanged(), 0u);
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "cont:net:wap?\n\r");
}

TEST_F(ContCommands, MonitoringQuickStartQueryMarksItsSection)
{
    // The answer itself is of no interest: asking for the quick start set-up is what sets the mark
    // read next.
    query("CONT:MONIT:SETUP:QUICK?");
    m_session->send("CONT:STAT?\n");
    EXPECT_EQ(line(), "cont:monit:setup:quick?\n\r");
}

// The answers describe the secrets, never hold them; the set forms still take them.
TEST_F(ContCommands, SecretsNeverLeave)
{
    {
        // The three secrets share the text "pass-1", "wap-pass-12" included, so one search below
        // serves all the answers.
        auto c = Live::get();
        ASSERT_EQ(c->wifi(false)->setPassphrase(QStringLiteral("wifi-pass-1")), 0);
        ASSERT_EQ(c->hrx(false)->setDevicePassword(QStringLiteral("relay-pass-1")), 0);
        ASSERT_EQ(c->wap(false)->setPassphrase(QStringLiteral("wap-pass-12")), 0);
    }
    struct Secret {
        const char* command;
        const char* key;
    };
    for (Secret const& s : {Secret{"CONT:NET:WIFI?", "Passphrase"}, Secret{"CONT:NET:HRX?", "DevicePassword"},
                            Secret{"CONT:NET:WAP?", "Passphrase"}}) {
        SCOPED_TRACE(s.command);
        const std::string bytes = query(s.command);
        const QJsonObject answer = contParsed(bytes);
        // Without this, a missing key would give an empty object and the check for an absent
        // "Value" would pass for nothing.
        ASSERT_TRUE(answer.value(QLatin1String(s.key)).isObject());
        EXPECT_FALSE(answer.value(QLatin1String(s.key)).toObject().contains(QStringLiteral("Value")));
        EXPECT_TRUE(answer.value(QLatin1String(s.key)).toObject().contains(QStringLiteral("Description_RO")));
        EXPECT_EQ(bytes.find("pass-1"), std::string::npos);
    }
    // The profile document: every secret, the lock verifier too.
    lock();
    // Queried after lock(), so that the profile has a password of its own to leave out.
    const std::string profile = query("CONT:USER?");
    for (const char* secret : {"wifi-pass-1", "relay-pass-1", "wap-pass-12"})
        EXPECT_EQ(profile.find(secret), std::string::npos) << secret;
    const QJsonObject document = contParsed(profile);
    // Checks the whole document; the searches above cover just the three texts set in this test.
    EXPECT_FALSE(NxConf::NxSecret::holdsSecrets(document));
    EXPECT_FALSE(document.value(QStringLiteral("WifiConfiguration"))
                     .toObject()
                     .value(QStringLiteral("Passphrase"))
                     .toObject()
                     .contains(QStringLiteral("Value")));
}

// The factory secrets, which the instrument's own pages show, leave neither raw nor in the
// Base64 form of the documents.
TEST_F(ContCommands, FactorySecretsShownOnThePagesNeverLeave)
{
    QString passphrase;
    QString password;
    {
        auto c = Live::get();
        // Nothing was set before this, so these are the values a fresh configuration holds.
        passphrase = c->wap(false)->passphrase();
        password = c->hrx(false)->devicePassword();
    }
    // An empty text is found at position 0 of any string, so an empty pass phrase would make the
    // searches below fail without a leak. The password may be empty and is skipped in that case.
    ASSERT_FALSE(passphrase.isEmpty()) << "a factory pass phrase";
    for (const char* command : {"CONT:NET:WAP?", "CONT:NET:HRX?", "CONT:USER?"}) {
        SCOPED_TRACE(command);
        const std::string bytes = query(command);
        EXPECT_FALSE(bytes.empty());
        for (QString const& secret : {passphrase, password}) {
            if (secret.isEmpty())
                continue;
            EXPECT_EQ(bytes.find(secret.toStdString()), std::string::npos);
            // The documents can carry a secret in Base64, which a search for the plain text would
            // miss.
            EXPECT_EQ(bytes.find(secret.toUtf8().toBase64().toStdString()), std::string::npos);
        }
    }
}

// Texts: the currency as the character it stands for, other backslash-u texts as they are.
TEST_F(ContCommands, StoredTextsReachJqAsTheyAre)
{
    {
        auto c = Live::get();
        // The three bytes are the euro sign in UTF-8, and jq must print the same three.
        ASSERT_EQ(c->energy(false)->setCurrency(QString::fromUtf8("\xe2\x82\xac")), 0);
        // This name is six characters, a backslash followed by u0041. If the writer did not escape
        // the backslash, jq would read the sequence as the letter A.
        ASSERT_EQ(c->wifi(false)->setSsid(QStringLiteral("\\u0041")), 0);
    }
    EXPECT_EQ(contJq(query("CONT:ENERGY:SETUP?"), ".CurrencySymbol.Value", true), "\xe2\x82\xac\n");
    EXPECT_EQ(contJq(query("CONT:USER?"), ".WifiConfiguration.SSID.Value", true), "\\u0041\n");
}

TEST_F(ContCommands, RatioSetQueuesTheSensorsReReadEvenWhenLocked)
{
    const std::string ratio = query("CONT:RATIO?");
    lock();
    set("CONT:RATIO", ratio);
    // The document is refused, but the request to refresh the sensors has been queued all the
    // same: the lock does not stop it.
    EXPECT_EQ(error(), c_contConflict);
    const auto requests = m_receiver.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], std::make_tuple(int(NxCtx::CP_REFRESH_SENSORS), -1, static_cast<void*>(nullptr)));

    // A running recording refuses it before anything is queued.
    Machines::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    set("CONT:RATIO", ratio);
    EXPECT_EQ(error(), c_contConflict);
    // Still the one request from the locked attempt: the recording is tested before the request is
    // queued, the lock after it.
    EXPECT_EQ(m_receiver.requests().size(), 1u);
}

// User 2 current; users 1 and 3 stored.
class ContUsers : public ContCommands {
protected:
    void SetUp() override
    {
        // The base class comes first: the lines below use its configuration and its root.
        ContCommands::SetUp();
        // Set directly in the configuration and not by a command, so the receiver's list of
        // requests is still empty when a test starts.
        ASSERT_EQ(Live::get()->profile(false)->setCurrentProfile(NxConf::PROFILE_USER2), 0);
        for (const char* folder : {"/tmp/User_part/user1_profile", "/tmp/User_part/user2_profile",
                                   "/tmp/User_part/user3_profile"})
            m_root.makeDir(QString::fromLatin1(folder));
    }
    QString file(const char* instrumentPath) const { return m_root.host(QString::fromLatin1(instrumentPath)); }
    static QByteArray read(QString const& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(ContUsers, SetQueryAndSwitch)
{
    m_session->send("CONT:USER:SET?\n");
    EXPECT_EQ(line(), "USER2\n\r");
    // Selecting the user who is already current is accepted and asks for nothing. CURRENT is not a
    // name this command takes, though CONT:USER does.
    m_session->send("CONT:USER:SET USER2\n");
    EXPECT_EQ(error(), c_contNoError);
    m_session->send("CONT:USER:SET CURRENT\n");
    EXPECT_EQ(error(), c_contIllegal);
    EXPECT_TRUE(m_receiver.requests().empty());

    m_session->send("CONT:USER:SET USER3\n");
    EXPECT_EQ(error(), c_contNoError);
    const auto requests = m_receiver.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The switch is requested from the receiver, with users counted from 0: USER3 is 2.
    EXPECT_EQ(requests[0], std::make_tuple(int(NxCtx::CP_PROFILE), 2, static_cast<void*>(nullptr)));

    lock();
    m_session->send("CONT:USER:SET USER1\n");
    EXPECT_EQ(error(), c_contConflict);
    // The lock refuses the switch before a request is made, unlike the ratio command's refresh.
    EXPECT_EQ(m_receiver.requests().size(), 1u);
}

TEST_F(ContUsers, SwitchRefusedDuringARecording)
{
    Machines::get()->alarmState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    m_session->send("CONT:USER:SET USER1\n");
    EXPECT_EQ(error(), c_contConflict);
    // The conflict must come before the hand-over: a queued request would still switch the user in
    // mid-recording.
    EXPECT_TRUE(m_receiver.requests().empty());
}

TEST_F(ContUsers, StoredProfilesReadAndWritten)
{
    m_session->send("CONT:USER? USER1\n");
    // User 1 has a folder but no file yet, so there is nothing to read; the client gets the error
    // and no block.
    EXPECT_EQ(error(), c_contExecution);
    EXPECT_EQ(m_session->extra(50), "");

    // A stored profile without an access point answers that section as null.
    QJsonObject stored;
    // Writes the profile with the serializer and takes one section out, so the rest of the file
    // stays complete.
    NxConf::NxConfUserProfilSerializer().write(stored);
    stored.remove(QStringLiteral("WifiAccessPointConfiguration"));
    m_root.writeFile(QString::fromLatin1(NxCtx::pc_g_filenameProfile1), QJsonDocument(stored).toJson());
    const QJsonObject answered = contParsed(query("CONT:USER? USER1"));
    // The key must be there with null as its value, so a client can tell an absent access point
    // from an unknown key.
    ASSERT_TRUE(answered.contains(QStringLiteral("WifiAccessPointConfiguration")));
    EXPECT_TRUE(answered.value(QStringLiteral("WifiAccessPointConfiguration")).isNull());

    // The current user is not written; another one is replaced byte for byte, owner-only.
    const std::string document = query("CONT:USER?");
    set("CONT:USER USER2,", document);
    // The comma in the command separates the user's name from the block that set adds as the
    // second parameter. User 2 is current, hence the conflict.
    EXPECT_EQ(error(), c_contConflict);
    const QString user3 = file(NxCtx::pc_g_filenameProfile3);
    // Seeds the file with other content, so the comparison below proves a replacement and not just
    // a first write.
    m_root.writeFile(QString::fromLatin1(NxCtx::pc_g_filenameProfile3), "previous");
    set("CONT:USER:PROFILE USER3,", document);
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_TRUE(read(user3).toStdString() == document);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(user3).constData(), &st), 0);
    // The mask keeps the permission bits: 0600 is read and write for the owner and nothing for
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A document the validation refuses leaves the file as it was.
    const std::string broken = contJq(document, "del(.CalculationMethodsConfiguration)");
    set("CONT:USER USER3,", broken);
    // An object that lacks a section fails the validation with -200, while the array sent next is
    // no profile document at all and gives -224.
    EXPECT_EQ(error(), c_contExecution);
    EXPECT_TRUE(read(user3).toStdString() == document);
    set("CONT:USER USER3,", "[1]");
    EXPECT_EQ(error(), c_contIllegal);
    EXPECT_TRUE(read(user3).toStdString() == document);
}

// A user never selected has no folder on a fresh root: his document makes it.
TEST_F(ContUsers, AStoredProfileOfAUserNeverSelectedIsWritten)
{
    const std::string document = query("CONT:USER?");
    const QString folder = m_root.host(QStringLiteral("/tmp/User_part/user3_profile"));
    // SetUp made this folder, so it has to go again to reach the state of a user never selected.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    set("CONT:USER USER3,", document);
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_TRUE(read(file(NxCtx::pc_g_filenameProfile3)).toStdString() == document);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(ContUsers, CurrentDocumentIsApplied)
{
    const std::string document = query("CONT:USER?");
    const std::string changed = contJq(document, ".DisplayConfiguration.LCDConfiguration.Brightness.Value = 5");
    // jq's failure text would otherwise be sent as the document, and the test would fail further
    // on with a misleading error.
    ASSERT_NE(changed, "<jq failed>");
    set("CONT:USER CURRENT,", changed);
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_EQ(Live::get()->lcd(false)->brightnessLevel(), 5);
}

// A profile document's alarm slot that would never raise an alarm is left out with an error:
// that slot is left empty, not the one it held before, and the rest of the document is taken,
// the slot before it too.
TEST_F(ContUsers, CurrentDocumentLeavesOutAnAlarmSlotThatNeverFires)
{
    // taken is the expected fate of slot 2 alone; the rest of the document is taken in each case.
    struct Case {
        const char* type;
        const char* target;
        const char* period;
        double threshold;
        bool taken;
    };
    const Case cases[] = {
        {"Arms", "4L", "200ms", 5, false}, // Arms has 0.5c, 10/12c and 150/180c only
        {"Hz", "", "200ms", 49.9, false},  // Hz has 0.5c, 10/12c, 150/180c and 10s
        {"Ud", "3L", "3s", 5, false},      // offered, but only measured over 10/12 and 150/180 cycles
        {"Arms", "4L", "10/12c", 5, true},
    };
    unsigned char brightness = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.target + " " + c.period);
        NxConf::NxAlarmParameters before;
        {
            // Slot 1 and slot 2 hold set-ups of their own.
            auto live = Live::get();
            NxConf::NxConfAlarm fresh;
            *live->alarm(false) = fresh;
            NxConf::NxAlarmParameters first;
            first.setEnable(true);
            first.setType(NxConf::ALARM_MEAS_VRMS);
            first.setTriggeringThreshold(200.0f);
            ASSERT_EQ(live->alarm(false)->setAlarmParameters(0, first), 0);
            before = first;
            // Slot 2 starts as Urms at 400, a set-up no case sends, so a slot that merely kept its
            // old content is recognised.
            before.setType(NxConf::ALARM_MEAS_URMS);
            before.setTriggeringThreshold(400.0f);
            ASSERT_EQ(live->alarm(false)->setAlarmParameters(1, before), 0);
        }
        QJsonObject document = contParsed(query("CONT:USER?"));
        QJsonObject alarms = document.value("AlarmConfiguration").toObject();
        alarms.insert("AlarmNum01", contAlarmSlot(true, "Vrms", "3L", "10/12c", ">", 260));
        alarms.insert("AlarmNum02", contAlarmSlot(true, c.type, c.target, c.period, ">", c.threshold));
        // toObject() returns a copy, so an edited section has to be inserted back, for the display
        // from the inside out.
        document.insert("AlarmConfiguration", alarms);
        QJsonObject display = document.value("DisplayConfiguration").toObject();
        QJsonObject lcd = display.value("LCDConfiguration").toObject();
        // Gives 5, 4, 5, 4 over the four cases: each pass needs its own document applied, since
        // the value of the pass before would not do.
        brightness = brightness == 5 ? 4 : 5;
        lcd.insert("Brightness", QJsonObject{{"Value", brightness}});
        display.insert("LCDConfiguration", lcd);
        document.insert("DisplayConfiguration", display);

        set("CONT:USER CURRENT,", QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(error(), c.taken ? c_contNoError : c_contIllegal);
        // The second read finds the queue empty, so a slot left out is reported once.
        EXPECT_EQ(error(), c_contNoError) << "one error for the slot";
        auto live = Live::get();
        EXPECT_EQ(live->lcd(false)->brightnessLevel(), brightness);
        EXPECT_FLOAT_EQ(live->alarm(false)->getAlarmParameters(0).getTriggeringThreshold(), 260.0f);
        const NxConf::NxAlarmParameters second = live->alarm(false)->getAlarmParameters(1);
        if (c.taken) {
            EXPECT_EQ(second.getType().toText().toStdString(), c.type);
            EXPECT_EQ(second.getFrameType().toText().toStdString(), c.period);
        } else {
            // An empty slot equals default parameters; the Urms set-up from above would not.
            EXPECT_TRUE(second == NxConf::NxAlarmParameters()) << "not the slot held before";
        }
    }
}

// The current user's settings are replaced, with or without a slot left out, on the profile's
// side, in the turn that has the user's document keep the refused slots of the document they
// came from: nothing of it is in the settings before (a user switch in between would give the
// previous user the document without its slots). A document refused is not taken.
TEST_F(ContUsers, ACurrentDocumentTakenIsHandedToTheProfile)
{
    QJsonObject document = contParsed(query("CONT:USER?"));
    // Kept from before the edits, to recognise the settings as they were at the hand-over.
    const QJsonObject previous = document;
    QJsonObject alarms = document.value("AlarmConfiguration").toObject();
    alarms.insert("AlarmNum01", contAlarmSlot(true, "Vrms", "3L", "10/12c", ">", 260));
    alarms.insert("AlarmNum02", contAlarmSlot(true, "Arms", "4L", "200ms", ">", 5));
    document.insert("AlarmConfiguration", alarms);
    set("CONT:USER CURRENT,", QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString());
    // The error reports the refused slot 2, yet the document was handed over, and with that slot
    // still in it, as the comparison below shows.
    EXPECT_EQ(error(), c_contIllegal);
    ASSERT_EQ(m_receiver.profileDocuments().size(), 1u);
    EXPECT_EQ(m_receiver.profileDocuments().back(), document);
    ASSERT_EQ(m_receiver.settingsFound().size(), 1u);
    const auto slotOne = [](QJsonObject const& json) {
        return json.value("AlarmConfiguration").toObject().value("AlarmNum01");
    };
    // If both documents had the same slot 1, the next check could not tell settings read before
    // the change from settings read after it.
    ASSERT_NE(slotOne(previous), slotOne(document));
    EXPECT_EQ(slotOne(m_receiver.settingsFound().back()), slotOne(previous))
        << "the settings were read before the hand-over";
    // By the time the error has been read, the new threshold is in the live settings.
    EXPECT_FLOAT_EQ(Live::get()->alarm(false)->getAlarmParameters(0).getTriggeringThreshold(), 260.0f);

    // A number where the section's object belongs refuses the document as a whole, with -200 and
    // not the -224 of a slot left out. The count stays at 1, so nothing was handed over.
    document.insert("AlarmConfiguration", 5);
    set("CONT:USER CURRENT,", QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(error(), c_contExecution);
    EXPECT_EQ(m_receiver.profileDocuments().size(), 1u);
}

// A stored user's document is written as sent, and the client is told that its loading will
// leave the slot out.
TEST_F(ContUsers, StoredDocumentWithAnAlarmSlotThatNeverFiresSaysSo)
{
    QJsonObject document = contParsed(query("CONT:USER?"));
    QJsonObject alarms = document.value("AlarmConfiguration").toObject();
    // Slot 3 is the one slot changed, in a document the instrument itself just answered, so the
    // error can be put down to it.
    alarms.insert("AlarmNum03", contAlarmSlot(true, "Arms", "4L", "200ms", ">", 5));
    document.insert("AlarmConfiguration", alarms);
    // Kept as sent, since the stored file must match it byte for byte.
    const std::string bytes = QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
    set("CONT:USER USER3,", bytes);
    // Here -224 does not mean that nothing was written: the file holds the new document, refused
    // slot included.
    EXPECT_EQ(error(), c_contIllegal);
    EXPECT_EQ(error(), c_contNoError);
    EXPECT_TRUE(read(file(NxCtx::pc_g_filenameProfile3)).toStdString() == bytes);
}

} // namespace
