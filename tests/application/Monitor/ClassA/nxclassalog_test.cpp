// The class-A event log read from hand-made documents: the faults a damaged card gives,
// the field table, the order and the RVC clean-up, the queries and the table vocabulary.
#include "../nxmonitortestfixture.h"
#include "Monitor/ClassA/nxclassalog.h"
#include "nxtestlog.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <string>

using namespace NxMonit;

namespace {

// 2024-03-05 10:00:00 UTC.
constexpr quint64 tc_c_classAT0 = 1709632800u;

// Builds a time from whole UTC seconds plus nanoseconds. The other members keep what default
// construction gives them, so an offset or a rounded flag seen later was set by the code under
// test.
NxTimeAndOffset classAAt(quint64 seconds, quint32 ns = 0)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    t.nNanoSec = ns;
    return t;
}

// Lets the time type write its own text, so the documents carry the format it defines instead of a
// literal repeated here. Nanoseconds are passed along because several tests depend on what happens
// below a millisecond.
QString classAText(quint64 seconds, quint32 ns = 0)
{
    QString s;
    classAAt(seconds, ns).SaveToJSONString(s);
    return s;
}

// The fields of these documents are not bare values: each sits in an object under the key "Value".
// The null case in the type test leaves that inner key out on purpose.
QJsonObject classAValue(QJsonValue const& v)
{
    return QJsonObject{{"Value", v}};
}

// A whole-event object with its times, type and measure.
QJsonObject classAEvent(quint64 start, quint64 end, int type, int measure = 0, quint32 startNs = 0, quint32 endNs = 0)
{
    // The nanosecond parts come last and default to 0, so callers that work in whole seconds can
    // stop at the type or the measure. A measure of 2 means phase to phase; 0 and 1 are phase to
    // neutral.
    return QJsonObject{{"StartTime", classAValue(classAText(start, startNs))},
                       {"EndTime", classAValue(classAText(end, endNs))},
                       {"Type", classAValue(type)},
                       {"MeasureType", classAValue(measure)}};
}

QJsonObject classAChannel(quint64 start, quint64 end)
{
    // Holds the two times and nothing else; a test that needs further channel values inserts them
    // itself.
    return QJsonObject{{"StartTime", classAValue(classAText(start))}, {"EndTime", classAValue(classAText(end))}};
}

class NxClassALogTest : public NxTest::MonitorLogTest {
protected:
    // Reads the document over 10:00:00 to 11:00:00.
    bool load(QJsonObject const& doc, int offset = 0)
    {
        // Starts as true so that a false result can only have been written by LoadFromJSON. The
        // log is not cleared first, so a second load in the same test adds to what the first one
        // left.
        bool any = true;
        m_log.LoadFromJSON(doc, classAAt(tc_c_classAT0), classAAt(tc_c_classAT0 + 3600), offset, any);
        return any;
    }
    // Reads a single event without going through the log, so neither the recording window nor the
    // sorting and RVC removal has a say in the result.
    NxClassAEvent one(QJsonObject const& event)
    {
        NxClassAEvent e;
        e.LoadFromJSON(event);
        return e;
    }

    // GoogleTest builds a new fixture object for each test, so the log starts empty even though
    // loads accumulate within one test.
    NxClassALog m_log;
};

} // namespace

TEST_F(NxClassALogTest, DescriptionAndNonObjectKeysGiveNoEvent)
{
    // The event is complete and lies inside the window, so when it is turned down the reason must
    // be the key it is stored under.
    const QJsonObject event = classAEvent(tc_c_classAT0 + 10, tc_c_classAT0 + 11, 1);
    EXPECT_FALSE(load(QJsonObject{{"DisturbanceDescription_RO", event}}));
    // Two different reasons in one document: the first entry has an accepted key but holds a
    // string, the second holds a good event under a key that does not belong to one.
    EXPECT_FALSE(load(QJsonObject{{"Disturbance1", "not an object"}, {"Other", event}}));
    // Completion also has to cope with an empty list, since nothing was read before it.
    m_log.CompletedReadingFiles();
    EXPECT_FALSE(m_log.GetHasAnyEvents());
    EXPECT_EQ(m_log.GetNumEventsAll(ChanEnd), 0);
}

TEST_F(NxClassALogTest, EventsOverlappingTheRecordingAreKeptBothEndsIncluded)
{
    // The start lies inside the window, so the missing end time is what keeps this event out.
    QJsonObject noEnd = classAEvent(tc_c_classAT0 + 5, tc_c_classAT0 + 6, 1);
    noEnd.remove("EndTime");
    const QJsonObject doc{
        {"Disturbance1", classAEvent(tc_c_classAT0 - 5, tc_c_classAT0, 1)},                      // ends at the start
        {"Disturbance2", classAEvent(tc_c_classAT0 + 3600, tc_c_classAT0 + 3605, 2)},            // starts at the end
        {"Disturbance3", classAEvent(tc_c_classAT0 - 5, tc_c_classAT0 - 1, 1, 0, 0, 999000000)}, // 1 ms before
        {"Disturbance4", noEnd},
        // 1 ns before the start: read times are whole milliseconds, so this one ends at the start.
        {"Disturbance5", classAEvent(tc_c_classAT0 - 5, tc_c_classAT0 - 1, 1, 0, 0, 999999999)},
    };
    EXPECT_TRUE(load(doc));
    // Kept are 1, 2 and 5. Number 3 ends at 999 ms of the second before the start, and number 4
    // has no end. The assertion stops the test here because the later count of 6 builds on this 3.
    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), 3);
    // The overlap test itself, on times 1 ns apart.
    NxClassAEvent early = one(classAEvent(tc_c_classAT0 - 5, tc_c_classAT0 - 1, 1));
    // The end is set directly on the whole-event block because the reader would round 999999999 ns
    // up to the next full second, and the two cases 1 ns apart would become the same.
    early.chanData[ChanEnd].tEnd = classAAt(tc_c_classAT0 - 1, 999999999);
    EXPECT_FALSE(early.WithinTimeOfRecording(classAAt(tc_c_classAT0), classAAt(tc_c_classAT0 + 3600)));
    early.chanData[ChanEnd].tEnd = classAAt(tc_c_classAT0);
    EXPECT_TRUE(early.WithinTimeOfRecording(classAAt(tc_c_classAT0), classAAt(tc_c_classAT0 + 3600)));

    EXPECT_TRUE(load(doc));
    EXPECT_EQ(m_log.GetNumEventsAll(ChanEnd), 6); // no de-duplication
    // The event starts 400 s after the window closes at +3600. The result speaks for this document
    // alone: the log still holds six events when load returns false.
    EXPECT_FALSE(load(QJsonObject{{"Disturbance1", classAEvent(tc_c_classAT0 + 4000, tc_c_classAT0 + 4001, 1)}}));
    m_log.clear();
    EXPECT_FALSE(m_log.GetHasAnyEvents());
}

TEST_F(NxClassALogTest, TypeValuesAreReadAsTheirBitOrAsNoType)
{
    NxTest::LogLines lines("NxClassAEvent");
    // The last member is the number of new log lines that reading this one value may cause.
    struct Case {
        QJsonValue value;
        ClassAEventType type;
        int logged;
    };
    // A type is a single bit. 3 would be bits 1 and 2 together and -1 has them all set, so both
    // are refused with one line each. The string "16" is converted and accepted. The null entry
    // stands for a missing value, which gives no type but is not logged.
    const Case cases[] = {
        {64, ClassAEventType::Msv2, 0},
        {1, ClassAEventType::Dip, 0},
        {8, ClassAEventType::Rvc, 0},
        {3, ClassAEventType::NoEvent, 1},
        {-1, ClassAEventType::NoEvent, 1},
        {"16", ClassAEventType::Msv1, 0},
        {QJsonValue(), ClassAEventType::NoEvent, 0},
    };
    for (Case const& c : cases) {
        QJsonObject e = classAEvent(tc_c_classAT0, tc_c_classAT0 + 1, 0);
        // For the null entry the "Type" key stays in the document with an empty object, so the
        // reader finds the field but no "Value" inside it.
        e.insert("Type", c.value.isNull() ? QJsonObject{} : classAValue(c.value));
        // The collector lives through the whole loop, so the lines of earlier cases must be
        // subtracted to get those of this one.
        const int before = int(lines.all().size());
        EXPECT_EQ(one(e).eType, c.type) << c.value.toVariant().toString().toStdString();
        EXPECT_EQ(int(lines.all().size()) - before, c.logged);
    }
    EXPECT_EQ(lines.count("invalid key type 3"), 1);
    EXPECT_EQ(lines.count("invalid key type -1"), 1);
}

TEST_F(NxClassALogTest, MeasureTypeTellsPhaseToNeutralFromPhaseToPhase)
{
    QJsonObject e = classAEvent(tc_c_classAT0, tc_c_classAT0 + 1, 1, 1);
    EXPECT_TRUE(one(e).bPhaseToNeutral);
    e.insert("MeasureType", classAValue(2));
    EXPECT_FALSE(one(e).bPhaseToNeutral);
    // Without the field the event counts as phase to neutral, the same as with the value 1 above.
    e.remove("MeasureType");
    EXPECT_TRUE(one(e).bPhaseToNeutral);
}

TEST_F(NxClassALogTest, RvcDurationIsRoundedToMillisecondsAndSafeOnDamagedValues)
{
    struct Case {
        double ns;
        quint64 ms;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Nanoseconds become milliseconds, with halves rounded up: 1.499999 gives 1 and 1.5 gives 2.
    // Negative values and NaN give 0. Values too large stop at (2^64 - 1) / 1000000 =
    // 18446744073709 ms, the longest duration whose nanoseconds still fit in 64 bits. NaN and
    // infinity can be tested because the document is built in memory; JSON text has no way to
    // write them.
    const Case cases[] = {
        {1499999, 1},
        {1500000, 2},
        {-5, 0},
        {0, 0},
        {std::nan(""), 0},
        {-inf, 0},
        {1e30, std::numeric_limits<quint64>::max() / 1000000u},
        {inf, std::numeric_limits<quint64>::max() / 1000000u},
    };
    for (Case const& c : cases) {
        QJsonObject e = classAEvent(tc_c_classAT0, tc_c_classAT0 + 1, 8);
        // DUss is given as a string to show that numbers in text form are read as well. 12.5 and
        // 3.25 are exact in binary, which is why the checks below can compare for equality.
        e.insert(
            "Rvc",
            QJsonObject{{"DUmax", classAValue(12.5)}, {"DUss", classAValue("3.25")}, {"Duration", classAValue(c.ns)}});
        const NxClassAEvent r = one(e);
        EXPECT_EQ(r.chanData[ChanEnd].nRvcDurationMS, c.ms) << c.ns;
        EXPECT_EQ(r.chanData[ChanEnd].dDUmax, 12.5);
        EXPECT_EQ(r.chanData[ChanEnd].dDUss, 3.25);
    }
}

TEST_F(NxClassALogTest, TimesAreRoundedToTheMillisecondAndKeepTheirInstantUnderAZone)
{
    // 999600000 ns is 999.6 ms, which rounds to 1000 ms. The carry must move into the seconds, so
    // the start becomes the next full second with no nanoseconds left.
    const NxClassAEvent e = one(classAEvent(tc_c_classAT0, tc_c_classAT0 + 1, 1, 0, 999600000, 0));
    EXPECT_EQ(e.GetStartTime().nUTCSec, tc_c_classAT0 + 1);
    EXPECT_EQ(e.GetStartTime().nNanoSec, 0u);
    EXPECT_TRUE(e.GetStartTime().bRounded);
    EXPECT_EQ(e.GetEndTime().nNanoSec, 0u);

    // The offset of 3600 s is stored beside the time and not added to it: nOffsetSec changes while
    // nUTCSec stays at the instant written in the document.
    EXPECT_TRUE(load(QJsonObject{{"Disturbance1", classAEvent(tc_c_classAT0 + 1, tc_c_classAT0 + 2, 1)}}, 3600));
    const NxClassAEvent zoned = m_log.GetEventAll(0, ChanEnd);
    EXPECT_EQ(zoned.GetStartTime().nOffsetSec, 3600);
    EXPECT_EQ(zoned.GetStartTime().nUTCSec, tc_c_classAT0 + 1);
}

TEST_F(NxClassALogTest, ChannelKeysFillTheirBlocksAndTopLevelValuesTheWholeEvent)
{
    // The neutral block can appear under three spellings, and all three must land in the same
    // place.
    for (const char* neutral : {"Channel4", "ChannelN", "Channelneutral"}) {
        QJsonObject e = classAEvent(tc_c_classAT0, tc_c_classAT0 + 2, 1);
        e.insert("ResVal", classAValue(150.5));
        e.insert("NominalValue", classAValue(230));
        e.insert("Threshold", classAValue(90));
        e.insert("Hysteresis", classAValue(2));
        e.insert("ForceEnd", classAValue(true));
        // The channel block ends one second earlier and has another residual value than the event
        // around it, so a mix-up of the two shows in the checks: 140 against 150.5, and 1000 ms
        // against 2 s.
        QJsonObject n = classAChannel(tc_c_classAT0, tc_c_classAT0 + 1);
        n.insert("ResVal", classAValue(140));
        n.insert("ForceEnd", classAValue("yes")); // not a boolean
        e.insert(neutral, n);
        const NxClassAEvent r = one(e);
        EXPECT_TRUE(r.chanData[ChanNeutral].HasEventForChan()) << neutral;
        EXPECT_EQ(r.chanData[ChanNeutral].dResVal, 140.0);
        EXPECT_FALSE(r.chanData[ChanNeutral].bForceEnd);
        // The document has no block for this phase, and the top-level values must not spill into
        // it.
        EXPECT_FALSE(r.chanData[ChanPhase1].HasEventForChan());
        EXPECT_EQ(r.chanData[ChanEnd].dResVal, 150.5);
        EXPECT_TRUE(r.chanData[ChanEnd].bForceEnd);
        EXPECT_EQ(r.dNominalValue, 230.0);
        EXPECT_EQ(r.dThreshold, 90.0);
        EXPECT_EQ(r.dHysteresis, 2.0);
        // The two getters differ in unit: GetDurationMS answers in milliseconds, GetDuration in
        // seconds.
        EXPECT_EQ(r.GetDurationMS(ChanNeutral), 1000u);
        EXPECT_EQ(r.GetDuration(ChanEnd), 2.0);
    }
}

TEST_F(NxClassALogTest, CompletionSortsAndDropsRvcsBelongingToADipOrSwellOfTheSameVoltage)
{
    // This event has blocks for channel 2 and for channel 4, the neutral. The per-channel checks
    // at the end look for it there.
    QJsonObject chans13 = classAEvent(tc_c_classAT0 + 50, tc_c_classAT0 + 51, 4);
    chans13.insert("Channel2", classAChannel(tc_c_classAT0 + 50, tc_c_classAT0 + 51));
    chans13.insert("Channel4", classAChannel(tc_c_classAT0 + 50, tc_c_classAT0 + 51));
    QJsonObject chans1and3 = classAEvent(tc_c_classAT0 + 60, tc_c_classAT0 + 61, 4);
    chans1and3.insert("Channel1", classAChannel(tc_c_classAT0 + 60, tc_c_classAT0 + 61));
    chans1and3.insert("Channel3", classAChannel(tc_c_classAT0 + 60, tc_c_classAT0 + 61));
    // QJsonObject keeps its keys sorted as text, so Disturbance10 comes between 1 and 2. Neither
    // that order nor the one written here follows the start times, so the expected order can only
    // come from the sort on completion.
    const QJsonObject doc{
        {"Disturbance1", chans1and3},
        {"Disturbance2", classAEvent(tc_c_classAT0 + 10, tc_c_classAT0 + 20, 1, 2)}, // U dip
        {"Disturbance3", classAEvent(tc_c_classAT0 + 12, tc_c_classAT0 + 13, 8, 0)}, // V RVC in the U dip: stays
        {"Disturbance4", classAEvent(tc_c_classAT0 + 30, tc_c_classAT0 + 40, 2, 0)}, // V swell
        {"Disturbance5", classAEvent(tc_c_classAT0 + 35, tc_c_classAT0 + 36, 8, 0)}, // V RVC in the swell: goes
        {"Disturbance6", classAEvent(tc_c_classAT0 + 35, tc_c_classAT0 + 37, 8, 0)}, // takes its place: goes too
        {"Disturbance7", classAEvent(tc_c_classAT0 + 40, tc_c_classAT0 + 45, 1, 0)}, // V dip
        {"Disturbance8", classAEvent(tc_c_classAT0 + 39, tc_c_classAT0 + 40, 8, 0)}, // ends as the dip starts
        {"Disturbance9", chans13},
        {"Disturbance10", classAEvent(tc_c_classAT0 + 10, tc_c_classAT0 + 15, 2, 2)}, // same start, ends first
    };
    EXPECT_TRUE(load(doc));
    m_log.CompletedReadingFiles();

    struct Expected {
        quint64 start, end;
        ClassAEventType type;
    };
    // Sorted by start and then by end, so the swell of 10 to 15 precedes the dip of 10 to 20. Ten
    // events went in; the three phase-to-neutral RVCs at 35, 35 and 39 are gone, and the one at 12
    // stays because the dip around it is phase to phase.
    const Expected expected[] = {
        {10, 15, ClassAEventType::Swell},        {10, 20, ClassAEventType::Dip},
        {12, 13, ClassAEventType::Rvc},          {30, 40, ClassAEventType::Swell},
        {40, 45, ClassAEventType::Dip},          {50, 51, ClassAEventType::Interruption},
        {60, 61, ClassAEventType::Interruption},
    };
    // Must stop the test on a mismatch, since the loop below uses the expected size as its range
    // of indexes.
    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), int(std::size(expected)));
    for (unsigned i = 0; i < std::size(expected); ++i) {
        const NxClassAEvent e = m_log.GetEventAll(i, ChanEnd);
        EXPECT_EQ(e.GetStartTime().nUTCSec, tc_c_classAT0 + expected[i].start) << i;
        EXPECT_EQ(e.GetEndTime().nUTCSec, tc_c_classAT0 + expected[i].end) << i;
        EXPECT_EQ(e.eType, expected[i].type) << i;
    }
    // Per channel: the event on channels 2 and 4, the one on 1 and 3.
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase1), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase2), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase3), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanNeutral), 1);
    // Channel numbers are joined with a space. For channels 2 and 4 the text is "2 ": the neutral
    // leaves the separator but no digit.
    EXPECT_EQ(m_log.GetEventAll(0, ChanPhase2).GetEventChansDescriptor(), QStringLiteral("2 "));
    EXPECT_EQ(m_log.GetEventAll(0, ChanNeutral).GetStartTime().nUTCSec, tc_c_classAT0 + 50);
    EXPECT_EQ(m_log.GetEventAll(0, ChanPhase1).GetEventChansDescriptor(), QStringLiteral("1 3"));
    // The index counts within the chosen channel's list: this is the event that was number 0 for
    // channel 2, and in the whole list it is number 5.
    EXPECT_EQ(m_log.GetEventAll(5, ChanEnd).GetEventChansDescriptor(), QStringLiteral("2 "));
    EXPECT_EQ(m_log.GetEventAll(0, ChanEnd).GetEventChansDescriptor(), QString());
}

TEST_F(NxClassALogTest, QueriesFilterByTypeAndReportWhatIsOutOfRange)
{
    // The log and its events report under different names, so each needs its own collector, in
    // place before the calls that write the lines.
    NxTest::LogLines logLines("NxClassALog");
    NxTest::LogLines eventLines("NxClassAEvent");
    const QJsonObject doc{
        {"Disturbance1", classAEvent(tc_c_classAT0 + 1, tc_c_classAT0 + 2, 1)},
        {"Disturbance2", classAEvent(tc_c_classAT0 + 3, tc_c_classAT0 + 4, 2)},
        {"Disturbance3", classAEvent(tc_c_classAT0 + 5, tc_c_classAT0 + 6, 1)},
        {"Disturbance4", classAEvent(tc_c_classAT0 + 7, tc_c_classAT0 + 9, 4)},
    };
    EXPECT_TRUE(load(doc));
    m_log.CompletedReadingFiles();

    // With no type list and a size of 0 there is no filter, and events of every type are counted.
    EXPECT_EQ(m_log.GetNumEvents(ChanEnd, nullptr, nullptr, 0), 4);
    const ClassAEventType types[] = {ClassAEventType::Dip, ClassAEventType::Swell};
    // The flags run parallel to the types: dips are wanted, swells are listed but switched off.
    // That leaves the events at +1 and +5.
    const bool flags[] = {true, false};
    EXPECT_EQ(m_log.GetNumEvents(ChanEnd, types, flags, 2), 2);
    // The index counts matching events only. Index 1 is the second dip, which is number 2 in the
    // whole list because the swell at +3 lies between.
    EXPECT_EQ(m_log.GetEvent(1, ChanEnd, types, flags, 2).GetStartTime().nUTCSec, tc_c_classAT0 + 5);
    EXPECT_FALSE(m_log.EventTypeIncluded(ClassAEventType::Interruption, types, flags, 2));

    // Two events match, so 0 and 1 are the valid indexes. Asking for 2 logs a line and returns an
    // event without type or valid time instead of reading past the end.
    const NxClassAEvent none = m_log.GetEvent(2, ChanEnd, types, flags, 2);
    EXPECT_EQ(logLines.count("invalid event 2"), 1);
    EXPECT_FALSE(none.GetStartTime().GetIsValidYear());
    EXPECT_EQ(none.eType, ClassAEventType::NoEvent);

    const NxClassAEvent last = m_log.GetEventAll(3, ChanEnd);
    // A channel outside the range is logged and answered from the whole-event block, which runs
    // from +7 to +9 and so lasts 2 s.
    EXPECT_EQ(last.GetDuration(ChanIndexType(7)), 2.0);
    EXPECT_EQ(eventLines.count("invalid channel number 7"), 1);
    EXPECT_EQ(last.GetDurationMS(ChanIndexType(9)), 2000u);
    EXPECT_EQ(last.GetDuration(ChanPhase1), 0.0); // the block carries no event
    EXPECT_EQ(NxClassAEvent::GetChanNum_ClassALog(ChanNeutral), 3u);
    // The free function maps an unknown channel to 4 and logs it under the log's name, not the
    // event's, so the line is looked for in the other collector.
    EXPECT_EQ(GetChanNum_ClassALog(ChanIndexType(5)), 4u);
    EXPECT_EQ(logLines.count("invalid channel size 5"), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanIndexType(200)), 4); // the whole list, not past the five
}

TEST_F(NxClassALogTest, TableVocabularyHasFourteenColumnsAndEmptyTexts)
{
    NxTest::LogLines lines("NxClassALog");
    EXPECT_EQ(m_log.GetNumEventColumns(), 14);
    // One row of expectations: the id a column returns, the kind it hands back through the
    // reference parameter, and the id from the separate IParm lookup.
    struct Column {
        unsigned column;
        int id;
        unsigned kind;
        int second;
    };
    const Column columns[] = {{0, 1492, 4, 6493}, {1, 1482, 7, 6494},  {4, 6131, 5, 6492},
                              {5, 7280, 8, 6490}, {12, 7286, 6, 5559}, {13, 7137, 4, 5562}};
    for (Column const& c : columns) {
        // Starts at 0, a kind that no row expects, so the check fails if the call leaves the
        // variable untouched.
        unsigned kind = 0;
        EXPECT_EQ(m_log.GetEventColumnID(c.column, kind), c.id) << c.column;
        EXPECT_EQ(kind, c.kind) << c.column;
        EXPECT_EQ(m_log.GetEventColumnID_IParm(c.column), c.second) << c.column;
        EXPECT_EQ(m_log.GetEventColumn(c.column), QString());
    }
    unsigned kind = 0;
    // Valid columns run from 0 to 13, so 14 is the first one outside. The id is 0, but the kind is
    // still written, as 4.
    EXPECT_EQ(m_log.GetEventColumnID(14, kind), 0);
    EXPECT_EQ(kind, 4u);
    EXPECT_EQ(lines.count("invalid column id 14"), 1);
    EXPECT_EQ(m_log.GetEventColumnID_IParm(20), 0);
    EXPECT_EQ(lines.count("invalid column id IParm 20"), 1);

    // A known type gives an empty text here without a log line, so an empty result does not by
    // itself mean an error. The line count is checked before the next call, which logs for the
    // value 3 that is no single type.
    EXPECT_EQ(NxClassALog::GetEventTypeDescriptor(ClassAEventType::Msv1, true), QString());
    EXPECT_EQ(lines.count("invalid class A event type"), 0);
    EXPECT_EQ(NxClassALog::GetEventTypeDescriptor(ClassAEventType(3), false), QString());
    EXPECT_EQ(lines.count("invalid class A event type 3"), 1);
}
