// The class-A event log fed by the detector from the simulated board's half-cycle frames,
// recordings driven through the shared state machines.
#include "nxlogflaggingtestsupport.h"

#include <QJsonArray>

using namespace NxLogFlaggingTest;
using NxAcquisition::NxProcessorLogFlagging;

namespace {

// Each test builds a run, attaches a writer to its detector, switches the trend recording on,
// feeds frames, switches it off and reads the files back once the writer reports that it has
// stopped.
class NxLogFlaggingScenarioTest : public LogFlaggingFixture {
protected:
    void SetUp() override
    {
        LogFlaggingFixture::SetUp();
        // This must follow the base SetUp, which sets a start near 1709647629. The board clock of
        // the run is around 720000000, so with that start the recording would lie far in the
        // future.
        setRecordingStart(unsigned(LOG_FLAGGING_BOARD_T0 - 10));
    }
    std::unique_ptr<NxProcessorLogFlagging> writer(LogFlaggingScenarioRun& run)
    {
        // The writer gets a plain pointer to the detector, so the run has to outlive it. The tests
        // declare the run first, which destroys it last.
        auto w =
            std::make_unique<NxProcessorLogFlagging>(run.detector.get(), &m_errors, QStringLiteral("6103"), nullptr);
        w->setPeriodWrite(3600000);
        return w;
    }
    // The records of a parsed file, in their numbering order.
    static std::vector<QJsonObject> records(QJsonObject const& doc)
    {
        std::vector<QJsonObject> out;
        // Looking up by number keeps the logged order; iterating over the object would follow its
        // sorted keys and put Disturbance10 before Disturbance2.
        for (int n = 1; doc.contains(QStringLiteral("Disturbance%1").arg(n)); ++n)
            out.push_back(doc.value(QStringLiteral("Disturbance%1").arg(n)).toObject());
        // The extra one is the description block. A gap in the numbering shows up here: with
        // Disturbance1 and Disturbance3 the loop stops at one record, and 2 differs from the
        // document's 3 keys.
        EXPECT_EQ(int(out.size()) + 1, doc.size());
        return out;
    }
    static long long timeOf(QJsonObject const& o, char const* key)
    {
        // A missing, non-string or unreadable time gives -1, which near() rejects for the offsets
        // used here.
        Nx::NxAdvancedTimeSpec t;
        const QJsonValue v = o.value(key).toObject().value("Value");
        return v.isString() && t.read(v.toString()) == 0 ? t.toNanoSeconds() : -1;
    }
    // A missing value also reads as 0, so it cannot be told from a stored 0.
    static int valueOf(QJsonObject const& o, char const* key) { return o.value(key).toObject().value("Value").toInt(); }
    // Within a cycle of the scenario's board time.
    static bool near(long long ns, double boardOffset)
    {
        // The tolerance is 20 ms either way, one cycle at 50 Hz: an offset of 1.1 accepts 1.08 to
        // 1.12 s after the board start.
        const long long expected = LOG_FLAGGING_BOARD_T0 * LOG_FLAGGING_NS + (long long)(boardOffset * 1e9);
        return ns >= expected - 20000000LL && ns <= expected + 20000000LL;
    }
    static std::string dump(QByteArray const& text)
    {
        return text.mid(text.indexOf("\"Disturbance1\"") - 1, 8000).toStdString();
    }
};

} // namespace

TEST_F(NxLogFlaggingScenarioTest, DipThenInterruptionAreLoggedWithTheScenarioTimes)
{
    // Of the nominal 230 V, a depth of 34.7826 % leaves 150 V and one of 99.1304 % leaves 2 V,
    // which is under the interruption threshold of 5 %, or 11.5 V.
    LogFlaggingScenarioRun run({logFlaggingAt("dip", 1.0, "duration=0.1 depth=34.7826 phases=1"),
                                logFlaggingAt("interruption", 2.0, "duration=1 depth=99.1304 phases=123")});
    auto w = writer(run);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // Feeding goes on for one second after the interruption ends at 3.0, so that its end is seen
    // before the stop.
    run.feedUntil(double(LOG_FLAGGING_BOARD_T0) + 4.0);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*w));

    ASSERT_EQ(files().size(), 1);
    const QByteArray text = file();
    EXPECT_TRUE(text.endsWith("\n}\n"));
    const std::vector<QJsonObject> all = records(parse(text));
    bool dip = false, interruption = false;
    for (QJsonObject const& r : all) {
        if (valueOf(r, "MeasureType") != 0)
            continue;
        // The start time is checked too, because a type 1 record for the voltage drop at 2.0 must
        // not be taken for the first dip.
        if (valueOf(r, "Type") == 1 && near(timeOf(r, "StartTime"), 1.0)) {
            dip = true;
            EXPECT_TRUE(near(timeOf(r, "EndTime"), 1.1)) << dump(text);
            EXPECT_NEAR(r.value("ResVal").toObject().value("Value").toDouble(), 150.0, 3.0);
            EXPECT_FALSE(r.value("ForceEnd").toObject().value("Value").toBool());
        }
        if (valueOf(r, "Type") == 4) {
            interruption = true;
            EXPECT_TRUE(near(timeOf(r, "StartTime"), 2.0)) << dump(text);
            EXPECT_TRUE(near(timeOf(r, "EndTime"), 3.0)) << dump(text);
            EXPECT_LT(r.value("ResVal").toObject().value("Value").toDouble(), 11.5);
            EXPECT_EQ(r.value("Threshold").toObject().value("Value").toDouble(), 5.0);
        }
    }
    EXPECT_TRUE(dip) << dump(text);
    EXPECT_TRUE(interruption) << dump(text);
    EXPECT_TRUE(m_errors.codes.isEmpty());
}

TEST_F(NxLogFlaggingScenarioTest, StoppingDuringADipForcesItsEndAndTheNextFileStartsAgain)
{
    LogFlaggingScenarioRun run({logFlaggingAt("dip", 1.0, "duration=0.1 depth=34.7826 phases=1"),
                                logFlaggingAt("dip", 2.0, "duration=2 depth=30 phases=1")});
    auto w = writer(run);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The second dip runs from 2.0 to 4.0, so the stop at 3.0 falls in its middle, while the first
    // one has long ended.
    run.feedUntil(double(LOG_FLAGGING_BOARD_T0) + 3.0);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*w));

    ASSERT_EQ(files().size(), 1);
    const QByteArray first = file();
    // The tail closes the channel, the record and the document in turn, with no comma left behind
    // the last record.
    ASSERT_TRUE(first.endsWith("  }\n }\n}\n")) << dump(first);
    bool forced = false;
    for (QJsonObject const& r : records(parse(first))) {
        // The flag makes the test fail if no record passes this filter; otherwise the checks below
        // could be skipped unnoticed.
        if (valueOf(r, "MeasureType") != 0 || !near(timeOf(r, "StartTime"), 2.0))
            continue;
        forced = true;
        EXPECT_EQ(valueOf(r, "Type"), 1);
        EXPECT_TRUE(r.value("ForceEnd").toObject().value("Value").toBool());
        EXPECT_FALSE(r.contains("EndTime"));
        const QJsonObject channel = r.value("Channel1").toObject();
        EXPECT_TRUE(channel.value("ForceEnd").toObject().value("Value").toBool()) << dump(first);
        EXPECT_FALSE(channel.contains("EndTime"));
    }
    EXPECT_TRUE(forced) << dump(first);

    // The dip goes on; a new recording sees its end in a file of its own.
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The same run continues from 3.0, so the detector still holds the dip and sees it end at 4.0.
    run.feedUntil(double(LOG_FLAGGING_BOARD_T0) + 5.0);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    ASSERT_TRUE(stopped(*w));
    ASSERT_EQ(files().size(), 2);
    const QJsonObject second = parse(file(1));
    ASSERT_TRUE(second.contains("Disturbance1"));
    EXPECT_FALSE(second.value("Disturbance1").toObject().value("ForceEnd").toObject().value("Value").toBool());
    // The start stays at 2.0 although the second recording began after it: the event is not cut to
    // the recording.
    EXPECT_TRUE(near(timeOf(second.value("Disturbance1").toObject(), "StartTime"), 2.0));
}

// Nothing was logged during the recording: no file is opened for the events still running.
TEST_F(NxLogFlaggingScenarioTest, ARecordingWithoutFinishedEventsLeavesNoFile)
{
    // The dip would end at 6.0 but feeding stops at 2.0. In the test above a finished dip had
    // already been logged, so the running one was written with a forced end; here there is none.
    LogFlaggingScenarioRun run({logFlaggingAt("dip", 1.0, "duration=5 depth=30 phases=1")});
    auto w = writer(run);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    run.feedUntil(double(LOG_FLAGGING_BOARD_T0) + 2.0);
    logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
    // One round of event handling has to be enough to stop, since there is no wait as in
    // stopped().
    QCoreApplication::processEvents();
    EXPECT_EQ(w->getStatusSystemLog(), NxSystemLog::STATUS_STOPPED);
    EXPECT_TRUE(files().isEmpty());
}
