// The class-A event log model reading documents in the writer's own layout: bodies from the
// event serializer, and the file the flagging logger writes while the simulated board dips
// and swells.
#include "Acquisition/Flagging/nxserializerdisturbance.h"
#include "Monitor/ClassA/nxclassalog.h"
#include "nxlogflaggingtestsupport.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTextStream>

#include <cmath>

using namespace NxLogFlaggingTest;
using NxAcquisition::NxDisturbance;
using NxMonit::ChanEnd;
using NxMonit::ChanNeutral;
using NxMonit::ChanPhase1;
using NxMonit::ChanPhase2;
using NxMonit::ChanPhase3;
using NxMonit::ClassAEventType;
using NxMonit::NxClassAEvent;
using NxMonit::NxClassALog;
using NxMonit::NxTimeAndOffset;

namespace {

// 2024-03-05 10:00:00 UTC.
constexpr unsigned tc_c_readT0 = 1709632800u;

// Sets only seconds and nanoseconds and leaves the offset at its default, so a test that cares
// about the offset checks nOffsetSec by itself.
NxTimeAndOffset readAt(quint64 seconds, quint32 ns = 0)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    t.nNanoSec = ns;
    return t;
}

// An ended event of the type on the channels of mask, each channel over the whole event.
NxDisturbance readEvent(NxAcquisition::NxDisturbanceType type, Nx::NxTimeSpec start, Nx::NxTimeSpec end,
                        unsigned mask = 0x1, NxMeasureType measure = MEASURE_PHASE_TO_NEUTRAL)
{
    // The event and its channels get different residual values, 150 for the whole and 140 + k for
    // channel k, so a value read into the wrong block shows up.
    NxDisturbance d;
    d.init(type, measure);
    d.channelMask = uint8_t(mask);
    d.channelCount = 4;
    d.nominalValue = 230.0f;
    d.hysteresis = 2.0f;
    d.threshold = 90.0f;
    d.resVal = 150.0f;
    d.startTime = start;
    d.endTime = end;
    d.state = 2;
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        // Bit k of the mask selects voice k: 0x9 fills voices 0 and 3 and leaves 1 and 2 as init
        // set them.
        if ((mask & (1u << k)) == 0)
            continue;
        auto& v = d.voices[size_t(k)];
        v.state = 2;
        v.startTime = start;
        v.endTime = end;
        v.resVal = 140.0f + float(k);
    }
    return d;
}

// A file as the flagging logger lays it out: the description head, then the numbered bodies.
QJsonObject readDocument(std::vector<NxDisturbance> const& events)
{
    // Needs at least one event: the head is followed by a comma whatever comes next, and JSON
    // allows no comma before the closing brace.
    NxAcquisition::NxSerializerDisturbance s;
    QJsonObject description;
    s.writeDescription(description);
    QString text = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("DisturbanceDescription_RO"), description}}).toJson());
    // The indented text ends with a newline, the root's closing brace and another newline. Cutting
    // these three characters reopens the root object so that the bodies can be appended.
    text.chop(3);
    text += QStringLiteral(",\n");
    for (size_t i = 0; i < events.size(); ++i) {
        // One serializer is reused, so each event has to be set before its body is written.
        s.setDisturbance(events[i]);
        QTextStream stream(&text);
        if (i != 0)
            stream << ",\n";
        // Numbering starts at 1, so events[0] becomes "Disturbance1". The key and braces are
        // written here, and the serializer supplies only the fields between them.
        stream << " \"Disturbance" << (i + 1) << "\": {\n";
        s.writeValue(stream);
        stream << " }";
    }
    // Closes the root object that the cut above left open.
    text += QStringLiteral("\n}\n");
    QJsonParseError error{};
    // Parsing the text back proves that the hand-joined pieces form valid JSON. The check is not
    // fatal: on a parse error the text is printed and an empty object is returned.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return doc.object();
}

class NxClassALogReadTest : public ::testing::Test {
protected:
    // Loads over the hour that starts at tc_c_readT0, with an offset of 3600 s, and returns
    // whether this document brought in an event. The log is not cleared between calls, so a second
    // load adds to the first.
    bool load(QJsonObject const& doc)
    {
        bool any = false;
        m_log.LoadFromJSON(doc, readAt(tc_c_readT0), readAt(tc_c_readT0 + 3600), 3600, any);
        return any;
    }
    NxClassALog m_log;
};

} // namespace

TEST_F(NxClassALogReadTest, AFileWithOnlyItsHeadHoldsNoEvent)
{
    NxAcquisition::NxSerializerDisturbance s;
    QJsonObject description;
    s.writeDescription(description);
    // The second entry has an event's key but a string as its value. It must be passed over
    // without being counted as an event.
    EXPECT_FALSE(load(QJsonObject{{QStringLiteral("DisturbanceDescription_RO"), description},
                                  {QStringLiteral("Disturbance1"), QStringLiteral("skipped")}}));
    m_log.CompletedReadingFiles();
    EXPECT_FALSE(m_log.GetHasAnyEvents());
}

TEST_F(NxClassALogReadTest, WrittenEventsAreKeptOverTheRecordingSpan)
{
    const Nx::NxTimeSpec t0(tc_c_readT0, 0);
    // The default time as the end, together with forceEnd, makes an event that was cut off and has
    // no end of its own.
    NxDisturbance forced = readEvent(NxAcquisition::DISTURBANCE_DIP, t0 + 10.0, Nx::NxTimeSpec());
    forced.forceEnd = true;
    const QJsonObject doc = readDocument({
        readEvent(NxAcquisition::DISTURBANCE_DIP, t0 + (-5.0), t0),            // ends at start
        readEvent(NxAcquisition::DISTURBANCE_SWELL, t0 + 3600.0, t0 + 3602.0), // starts at end
        readEvent(NxAcquisition::DISTURBANCE_DIP, t0 + (-5.0), Nx::NxTimeSpec(tc_c_readT0 - 1, 999000000)), // before
        forced, // no "EndTime"
    });
    // Both limits of the span are inclusive: the dip ending exactly at the start and the swell
    // starting exactly at the end stay. The dip ending 1 ms before the start and the forced one
    // are left out, so two of four remain.
    EXPECT_TRUE(load(doc));
    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), 2);
    // Loading the same document again adds its two events once more; equal events are not merged,
    // and completing the reading keeps all four.
    EXPECT_TRUE(load(doc));
    m_log.CompletedReadingFiles();
    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), 4);
    const NxClassAEvent first = m_log.GetEventAll(0, ChanEnd);
    EXPECT_EQ(first.eType, ClassAEventType::Dip);
    EXPECT_EQ(first.GetEndTime(), readAt(tc_c_readT0));
    // The offset is the one handed to the load call, not something read from the document.
    EXPECT_EQ(first.GetEndTime().nOffsetSec, 3600);
    // Loading gave dip, swell, dip, swell. A swell at index 2 means that both dips now come first,
    // so the list does not stay in loading order.
    EXPECT_EQ(m_log.GetEventAll(2, ChanEnd).eType, ClassAEventType::Swell);
}

TEST_F(NxClassALogReadTest, WrittenFieldsLandInTheirBlocks)
{
    const Nx::NxTimeSpec t0(tc_c_readT0 + 100, 999600000);
    // Mask 0x9 puts the event on voices 0 and 3, which the model shows as ChanPhase1 and
    // ChanNeutral.
    NxDisturbance rvc = readEvent(NxAcquisition::DISTURBANCE_RVC, t0, t0 + 1.0, 0x9, MEASURE_PHASE_TO_PHASE);
    rvc.duMax = 12.5f;
    rvc.duSs = 3.25f;
    // The two durations lie on either side of the rounding limit: 1.499999 ms is read as 1 ms, and
    // 1.5 ms on voice 3 as 2 ms.
    rvc.duration = Nx::NxTimeSpec(0u, 1499999u);
    rvc.voices[3].duration = Nx::NxTimeSpec(0u, 1500000u);
    EXPECT_TRUE(load(readDocument({rvc})));
    m_log.CompletedReadingFiles();
    const NxClassAEvent e = m_log.GetEventAll(0, ChanEnd);
    EXPECT_EQ(e.eType, ClassAEventType::Rvc);
    EXPECT_FALSE(e.bPhaseToNeutral);
    EXPECT_EQ(e.dNominalValue, 230.0);
    EXPECT_EQ(e.dThreshold, 90.0);
    EXPECT_EQ(e.dHysteresis, 2.0);
    // ChanEnd, one past the real channels, is the block that holds the values of the event as a
    // whole.
    EXPECT_EQ(e.chanData[ChanEnd].dResVal, 150.0);
    EXPECT_EQ(e.chanData[ChanEnd].dDUmax, 12.5);
    EXPECT_EQ(e.chanData[ChanEnd].dDUss, 3.25);
    EXPECT_EQ(e.chanData[ChanEnd].nRvcDurationMS, 1u);
    EXPECT_EQ(e.chanData[ChanNeutral].nRvcDurationMS, 2u);
    // 140 + 3, the value readEvent gave voice 3, so the neutral was read from its own record.
    EXPECT_EQ(e.chanData[ChanNeutral].dResVal, 143.0);
    EXPECT_EQ(e.chanData[ChanPhase1].dResVal, 140.0);
    EXPECT_FALSE(e.chanData[ChanPhase2].HasEventForChan());
    // 999.6 ms rounds into the next second.
    EXPECT_EQ(e.GetStartTime(), readAt(tc_c_readT0 + 101));
    // The start of a channel is rounded in the same way as that of the event, with the carry into
    // the seconds.
    EXPECT_EQ(e.chanData[ChanNeutral].tStart, readAt(tc_c_readT0 + 101));
    // The event is listed under both of its channels, although it is a single entry in the list of
    // whole events.
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase1), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanNeutral), 1);
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase3), 0);
    // The descriptor names phase 1 with a trailing space and does not mention the neutral,
    // although the event has data there.
    EXPECT_EQ(e.GetEventChansDescriptor(), QStringLiteral("1 "));
}

TEST_F(NxClassALogReadTest, RvcsOfAWrittenDipOrSwellOnTheSameVoltageAreDropped)
{
    const Nx::NxTimeSpec t0(tc_c_readT0 + 100, 0);
    // Of the three RVCs only the V one during the U dip may survive. The first RVC stands before
    // its swell in the file, so a comparison with events already read would miss it. The U one
    // ends at the very instant its dip starts, and that touch is enough to drop it.
    const QJsonObject doc = readDocument({
        readEvent(NxAcquisition::DISTURBANCE_RVC, t0 + 1.0, t0 + 1.5),                                // V in a V swell
        readEvent(NxAcquisition::DISTURBANCE_SWELL, t0, t0 + 2.0),                                    // V swell
        readEvent(NxAcquisition::DISTURBANCE_DIP, t0 + 10.0, t0 + 12.0, 0x1, MEASURE_PHASE_TO_PHASE), // U dip
        readEvent(NxAcquisition::DISTURBANCE_RVC, t0 + 11.0, t0 + 11.5),                              // V in a U dip
        readEvent(NxAcquisition::DISTURBANCE_RVC, t0 + 19.0, t0 + 20.0, 0x1, MEASURE_PHASE_TO_PHASE), // U, ends at
        readEvent(NxAcquisition::DISTURBANCE_DIP, t0 + 20.0, t0 + 21.0, 0x1, MEASURE_PHASE_TO_PHASE), // a U dip
    });
    EXPECT_TRUE(load(doc));
    m_log.CompletedReadingFiles();
    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), 4);
    const ClassAEventType types[] = {ClassAEventType::Swell, ClassAEventType::Dip, ClassAEventType::Rvc,
                                     ClassAEventType::Dip};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_log.GetEventAll(unsigned(i), ChanEnd).eType, types[i]) << i;
    // Being phase-to-neutral identifies the surviving RVC as the one inside the U dip, not the one
    // that touches the last dip.
    EXPECT_TRUE(m_log.GetEventAll(2, ChanEnd).bPhaseToNeutral);
    // The events were all written on voice 0, so the list of phase 1 must have lost the same two
    // RVCs as the overall list.
    EXPECT_EQ(m_log.GetNumEventsAll(ChanPhase1), 4);
}

namespace {

// A board clock after 2000: the model counts earlier instants as no time.
constexpr int64_t tc_c_readBoardT0 = 1708992000LL;

class NxClassALogScenarioTest : public LogFlaggingFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the recording start is placed ten seconds before
        // the board's first instant.
        LogFlaggingFixture::SetUp();
        setRecordingStart(unsigned(tc_c_readBoardT0 - 10));
    }
    // Builds one scenario line with an absolute start. at("dip", 1.0, "duration=0.1") gives "dip
    // start=1708992001.000000 duration=0.1", as std::to_string prints six decimals.
    static std::string at(char const* kind, double offset, char const* rest)
    {
        return std::string(kind) + " start=" + std::to_string(double(tc_c_readBoardT0) + offset) + " " + rest;
    }
    // Accepts a time only if it is marked as rounded, falls on a whole millisecond and lies within
    // 10.5 ms of the board start plus the offset.
    static bool near(NxTimeAndOffset const& t, double offset)
    {
        const double expected = double(tc_c_readBoardT0) + offset;
        return t.bRounded && t.nNanoSec % 1000000 == 0 && std::abs(t.GetUTCDouble() - expected) <= 0.0105;
    }

    NxClassALog m_log;
};

} // namespace

TEST_F(NxClassALogScenarioTest, TheLoggedDipAndSwellAreReadBackOverTheRecording)
{
    // The depths are percentages of 230 V: 34.7826 % takes away 80 V and leaves 150 V, the
    // residual checked below, while 13.0435 % is a change of 30 V.
    LogFlaggingScenarioRun run(
        {at("dip", 1.0, "duration=0.1 depth=34.7826 phases=2"), at("swell", 3.0, "duration=2 depth=13.0435 phases=1")},
        tc_c_readBoardT0);
    auto w = std::make_unique<NxAcquisition::NxProcessorLogFlagging>(run.detector.get(), &m_errors,
                                                                     QStringLiteral("6103"), nullptr);
    w->setPeriodWrite(3600000);
    // Recording is on before the first frame is fed and goes idle only after 7 s, so the dip (1.0
    // to 1.1 s) and the swell (3.0 to 5.0 s) both start and end within it.
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    run.feedUntil(double(tc_c_readBoardT0) + 7.0);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    // The file is looked at only once the logger has stopped; until then its text could still lack
    // the closing part.
    ASSERT_TRUE(stopped(*w));
    ASSERT_EQ(files().size(), 1);
    const QByteArray text = file();

    bool any = false;
    // The span matches what was fed, 0 to 7 s, and the offset is 0, so times can be compared
    // directly with the board clock.
    m_log.LoadFromJSON(parse(text), readAt(quint64(tc_c_readBoardT0)), readAt(quint64(tc_c_readBoardT0) + 7), 0, any);
    m_log.CompletedReadingFiles();
    ASSERT_TRUE(any) << text.toStdString();

    ASSERT_EQ(m_log.GetNumEventsAll(ChanEnd), 2) << text.toStdString();
    const NxClassAEvent dip = m_log.GetEventAll(0, ChanEnd);
    const NxClassAEvent swell = m_log.GetEventAll(1, ChanEnd);
    EXPECT_EQ(dip.eType, ClassAEventType::Dip);
    EXPECT_TRUE(dip.bPhaseToNeutral);
    EXPECT_EQ(dip.dNominalValue, 230.0);
    EXPECT_NEAR(dip.chanData[ChanEnd].dResVal, 150.0, 1.0);
    EXPECT_TRUE(near(dip.GetStartTime(), 1.0)) << dip.GetStartTime().GetUTCDouble();
    EXPECT_TRUE(near(dip.GetEndTime(), 1.1)) << dip.GetEndTime().GetUTCDouble();
    // The detector hands dips, swells and RVCs over with their channels idle: the file
    // carries them as whole events only, so no channel list holds them.
    for (NxMonit::ChanIndexType c : {ChanPhase1, ChanPhase2, ChanPhase3, ChanNeutral}) {
        EXPECT_FALSE(dip.chanData[c].HasEventForChan()) << int(c);
        EXPECT_EQ(m_log.GetNumEventsAll(c), 0) << int(c);
    }
    EXPECT_EQ(swell.eType, ClassAEventType::Swell);
    EXPECT_TRUE(near(swell.GetStartTime(), 3.0)) << swell.GetStartTime().GetUTCDouble();
    EXPECT_TRUE(near(swell.GetEndTime(), 5.0)) << swell.GetEndTime().GetUTCDouble();

    // The phase-to-neutral RVCs the steps also raised were in the file and went with their dip or swell.
    int rvcs = 0;
    // The RVCs are counted in the raw document because the log has already dropped them. Entries
    // without a Type, such as the description head, fall through the chained lookups to 0 and do
    // not count.
    const QJsonObject doc = parse(text);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        rvcs += it.value().toObject().value("Type").toObject().value("Value").toInt() == 8 ? 1 : 0;
    EXPECT_GE(rvcs, 1) << text.toStdString();
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

// The measurement ends (a power-off) while a swell and a dip still run and the recording
// has not been told it stopped: both are in the file with their forced ends.
TEST_F(NxClassALogScenarioTest, EventsRunningWhenTheMeasurementEndsKeepTheirForcedEnds)
{
    // Both events last 60 s from second 1, while feeding stops at second 25, so neither can end by
    // itself.
    LogFlaggingScenarioRun run({at("swell", 1.0, "duration=60 depth=13.0435 phases=1"),
                                at("dip", 1.0, "duration=60 depth=34.7826 phases=2")},
                               tc_c_readBoardT0);
    // Ends as the measurement's workers do: closed, then deleted.
    QPointer<NxAcquisition::NxProcessorLogFlagging> w =
        new NxAcquisition::NxProcessorLogFlagging(run.detector.get(), &m_errors, QStringLiteral("6103"), nullptr);
    w->setPeriodWrite(3600000);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    run.feedUntil(double(tc_c_readBoardT0) + 25.0);
    // From here on the logger finishes and is deleted without the test deleting it, which is why
    // it is held by a QPointer. The pointer turns null on deletion, and only then is the file
    // read.
    w->connectFinished();
    ASSERT_TRUE(waitFor([&] { return w.isNull(); }));
    ASSERT_EQ(files().size(), 1);
    const QByteArray text = file();

    // Each record as the session model reads it. (Its log keeps only events that end within
    // the recording, so it shows neither.)
    const QJsonObject doc = parse(text);
    int dips = 0, swells = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // The description head shares the prefix of the event keys, so it has to be excluded by
        // its full name.
        if (!it.key().startsWith(QLatin1String("Disturbance")) || it.key() == QLatin1String("DisturbanceDescription_RO"))
            continue;
        NxClassAEvent e;
        e.LoadFromJSON(it.value().toObject());
        // RVCs raised by the same steps may be in the file as well; they are not part of the
        // count.
        if (e.eType != ClassAEventType::Dip && e.eType != ClassAEventType::Swell)
            continue;
        (e.eType == ClassAEventType::Dip ? dips : swells) += 1;
        EXPECT_TRUE(e.chanData[ChanEnd].bForceEnd) << text.toStdString();
        EXPECT_TRUE(e.bPhaseToNeutral);
        EXPECT_TRUE(near(e.GetStartTime(), 1.0)) << e.GetStartTime().GetUTCDouble();
        // A forced end carries no end time, so the model is left with one that it does not accept
        // as a real date.
        EXPECT_FALSE(e.GetEndTime().GetIsValidYear());
    }
    // Exact counts also guard the checks in the loop, which would pass unnoticed if no record
    // matched.
    EXPECT_EQ(dips, 1) << text.toStdString();
    EXPECT_EQ(swells, 1) << text.toStdString();
    // The root object is closed even though the recording was never set to idle.
    EXPECT_TRUE(text.endsWith("\n}\n"));
    EXPECT_TRUE(m_errors.codes.isEmpty());
}
