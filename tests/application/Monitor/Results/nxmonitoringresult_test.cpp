/*
 * Checks one condition's monitoring result, the dip, swell and voltage-change records, and the
 * sharing of issues between results and table models. A helper builds a result with known
 * statistics, the tests append issues to it, and the kind, division and error of the issue are
 * then checked against the measurement type. Issues are counted by shares: results and models that
 * list one hold a share, and the last release deletes it. While its result lives an issue reads
 * the statistics through a link, and afterwards it answers from values handed over, so the order
 * in which the holders are destroyed matters in the sharing tests.
 */
#include "Common/nxmonitconstants.h"
#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"
#include "Monitor/Dashboard/nxmonitoringharmthdissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Results/nxmonitoringresult.h"

#include <gtest/gtest.h>

#include <memory>

using namespace NxMonit;

namespace NxMonitoringResultTestCases {

NxTimeAndOffset resultTimeAt(quint64 seconds, quint32 nanos = 0)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    t.nNanoSec = nanos;
    return t;
}

// A result of the quantity, with the statistics the issues read through their link.
std::unique_ptr<NxMonitoringResult> resultOf(int measType, bool percent = true)
{
    auto r = std::make_unique<NxMonitoringResult>();
    r->condition.measType = MeasurementType(measType);
    r->condition.isPercent = percent;
    // Coverage and share are per mil, while the issues answer in percent: 950 reads back as 95.0
    // through condition() and 981 as 98.1 through perCentPassed(). The minimum 207.5 and maximum
    // 262.25 are exact in binary, so they can be compared with EXPECT_EQ.
    r->condition.coveragePerMil = 950;
    r->minimum = 207.5;
    r->maximum = 262.25;
    r->shareInside = 981;
    return r;
}

TEST(NxMonitoringResultTest, StartsWithNoLimitsAndNoIssues)
{
    NxMonitoringResult r;
    EXPECT_FALSE(r.included);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.channel.chanIndex, ChanPhase1);
    EXPECT_EQ(r.channel.kind, VuipV);
    // Absent limits and nominals are marked by F_NA_VALUE rather than 0, so a limit of 0 stays
    // distinct from no limit.
    EXPECT_EQ(r.nominal, F_NA_VALUE);
    EXPECT_EQ(r.highLimit, F_NA_VALUE);
    EXPECT_TRUE(r.issues().isEmpty());
}

TEST(NxMonitoringResultTest, IssueChannelLabels)
{
    struct Case {
        int channel;
        char const* label;
    };
    // Indices 0 to 2 are labelled one higher and 3 is N; anything beyond gives "?". The label
    // alone loses the number, so relevantChannel() must still return the raw index, such as 9.
    for (Case c : {Case{0, "1"}, Case{1, "2"}, Case{2, "3"}, Case{3, "N"}, Case{4, "?"}, Case{9, "?"}}) {
        auto r = resultOf(4);
        // ASSERT rather than EXPECT, because first() on an empty list is undefined behaviour.
        ASSERT_EQ(r->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanIndexType(c.channel), 250.0, 0.0), 1);
        EXPECT_EQ(r->issues().first()->channels(), QString::fromLatin1(c.label)) << c.channel;
        EXPECT_EQ(r->issues().first()->relevantChannel(), c.channel);
    }
}

TEST(NxMonitoringResultTest, HarmonicGroupMakesHarmonicIssuesWithTheParameterAsOrder)
{
    // The kind of issue is chosen from the measurement type alone. The group is not one continuous
    // range: 46 is left out here and makes an exceedance issue in the next test.
    for (int t : {45, 47, 48, 50, 105, 107, 108, 110, 111, 113, 114, 116, 130, 132, 134}) {
        auto r = resultOf(t);
        r->parameterText = QStringLiteral("V-h5 (%f)");
        // The residual comes as text and must convert to the number 6.5. The error of 3.0 passed
        // last is not kept by a harmonic issue, whose error() stays 0.0.
        r->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase2, QVariant(QStringLiteral("6.5")), 3.0);
        auto const* harm = dynamic_cast<NxMonitoringHarmTHDIssue const*>(r->issues().first());
        ASSERT_NE(harm, nullptr) << t;
        EXPECT_EQ(harm->type(), DIV_HARMONICS);
        EXPECT_EQ(harm->error(), 0.0);
        EXPECT_EQ(harm->residualValue(), 6.5);
        EXPECT_EQ(harm->order(), QStringLiteral("V-h5 (%f)"));
    }
}

TEST(NxMonitoringResultTest, ExceedanceDivisionByQuantity)
{
    struct Case {
        int meas;
        NxMonitorDivisionType division;
    };
    // Types 4, 2 and 46 have no division of their own in this mapping and all land in DIV_DIPS.
    for (Case c : {Case{1, DIV_FREQUENCY}, Case{21, DIV_UNBALANCE}, Case{15, DIV_FLICKER}, Case{16, DIV_FLICKER},
                   Case{4, DIV_DIPS}, Case{2, DIV_DIPS}, Case{46, DIV_DIPS}}) {
        auto r = resultOf(c.meas);
        r->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 1.0, 2.5);
        auto const* ex = dynamic_cast<NxMonitoringExceedanceIssue const*>(r->issues().first());
        ASSERT_NE(ex, nullptr);
        // The first cast would also succeed for a subclass, so this one is needed to show that the
        // issue is not a harmonic one.
        EXPECT_EQ(dynamic_cast<NxMonitoringHarmTHDIssue const*>(ex), nullptr) << c.meas;
        EXPECT_EQ(ex->type(), c.division) << c.meas;
        EXPECT_EQ(ex->error(), 2.5);
    }
}

TEST(NxMonitoringResultTest, UpdateErrorByQuantity)
{
    struct Case {
        int meas;
        double nominal;
        double residual;
        double expected;
    };
    // Issues are made with an error of 7.0, so an expected 7.0 means updateError() left it alone.
    // Otherwise the error is the absolute deviation in percent of the nominal: 49 against 50 gives
    // 2.0, not -2.0. Type 21 takes its residual 2.7 as the error and ignores the nominal of 230.
    Case const cases[] = {
        {4, 230.0, 260.0, 30.0 / 230.0 * 100.0}, // 13.043...
        {1, 50.0, 49.0, 2.0},
        {2, 100.0, 120.0, 20.0},
        {21, 230.0, 2.7, 2.7},       // the unbalance itself
        {3, 400.0, 450.0, 7.0},      // phase-to-phase: unchanged
        {2, F_NA_VALUE, 120.0, 7.0}, // absolute current limits: no nominal
        {4, 0.0, 260.0, 7.0},        // no usable nominal
    };
    for (Case const& c : cases) {
        auto r = resultOf(c.meas);
        r->nominal = c.nominal;
        r->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, c.residual, 7.0);
        r->updateError();
        EXPECT_NEAR(r->issues().first()->error(), c.expected, 1e-9) << c.meas;
    }
    auto r = resultOf(4);
    r->nominal = 230.0;
    r->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 260.0, 0.0);
    r->updateError();
    EXPECT_EQ(NxMonitoringIssuesModel::formatIssueValue(r->issues().first()->error(), 3), QStringLiteral("13.043"));
}

// Type 2 has no nominal here even when its limits are relative, yet updateError() does use a
// nominal field filled in for it (120 against 100 gives 20). The two rules are separate, so
// changing one does not change the other.
TEST(NxMonitoringResultTest, NominalOnlyForRelativeFrequencyAndVoltages)
{
    EXPECT_FALSE(resultOf(2, false)->GetHasNominal()); // absolute "Arms"
    EXPECT_FALSE(resultOf(2, true)->GetHasNominal());
    EXPECT_TRUE(resultOf(4, true)->GetHasNominal());
    EXPECT_FALSE(resultOf(4, false)->GetHasNominal());
    EXPECT_TRUE(resultOf(1, true)->GetHasNominal());
    EXPECT_FALSE(resultOf(21, true)->GetHasNominal());
}

TEST(NxMonitoringResultTest, ThresholdPresence)
{
    auto r = resultOf(4, true);
    r->condition.threshMin = 0;
    r->condition.threshMax = 0;
    EXPECT_FALSE(r->GetHasThreshold());
    // One limit other than 0 is enough; only a pair of zeros counts as no threshold.
    r->condition.threshMax = 100;
    EXPECT_TRUE(r->GetHasThreshold());
}

TEST(NxMonitoringResultTest, ResultParamsCarryTheOrderOfHarmonicQuantities)
{
    auto r = resultOf(4);
    r->channel.chanIndex = ChanPhase3;
    ChanMeas meas;
    // A marker value: for a quantity that is not harmonic the call fills in channel and type,
    // returns false and must leave this 9 alone. For type 45 it returns true and overwrites it
    // with the condition's order 5.
    meas.nHarmonic = 9;
    EXPECT_FALSE(r->GetMonitoringResultParams(meas));
    EXPECT_EQ(meas.chanIndex, ChanPhase3);
    EXPECT_EQ(int(meas.measType), 4);
    EXPECT_EQ(meas.nHarmonic, 9u);
    auto h = resultOf(45);
    h->condition.harmonicOrder = 5;
    EXPECT_TRUE(h->GetMonitoringResultParams(meas));
    EXPECT_EQ(meas.nHarmonic, 5u);
    EXPECT_TRUE(h->IsConditionIncludedInMeasDisplay({MeasurementType(45)}));
    EXPECT_FALSE(h->IsConditionIncludedInMeasDisplay({MeasVrms}));
    bool const kinds[4] = {true, false, false, false};
    bool const channels[4] = {true, true, false, false};
    h->channel.chanIndex = ChanPhase2;
    EXPECT_TRUE(h->IsConditionIncludedInMeasAndChanDisplay({MeasurementType(45)}, kinds, channels));
    h->channel.chanIndex = ChanPhase3;
    EXPECT_FALSE(h->IsConditionIncludedInMeasAndChanDisplay({MeasurementType(45)}, kinds, channels));
    // Index 4 is one past the end of the four channel flags, so it must be refused before the
    // array is read.
    h->channel.chanIndex = ChanIndexType(4);
    EXPECT_FALSE(h->IsConditionIncludedInMeasAndChanDisplay({MeasurementType(45)}, kinds, channels));
}

// The end is left unset on purpose: Combine() works it out from the start and the duration in
// milliseconds.
NxMonitoringDipsSwells resultEvent(quint64 startSec, quint32 startNs, quint64 durationMs, quint32 extreme, quint32 cls)
{
    NxMonitoringDipsSwells e;
    e.start = resultTimeAt(startSec, startNs);
    e.durationMs = durationMs;
    e.extreme = extreme;
    e.thresholdClass = cls;
    e.channel = 1;
    return e;
}

TEST(NxMonitoringDipsSwellsTest, CombineWithALaterShorterDip)
{
    NxMonitoringDipsSwells a = resultEvent(1700000000, 0, 3000, 700, 3);
    NxMonitoringDipsSwells const b = resultEvent(1700000002, 500000000, 1000, 400, 1); // ends 3.5 s after a's start
    // True selects the dip rule, where the lower extreme wins: 400 beats 700 and its class 1 comes
    // with it. The duration is taken from the merged span, 0 to 3.5 s, and not from the sum of
    // 3000 and 1000.
    a.Combine(b, true);
    EXPECT_EQ(a.start, resultTimeAt(1700000000));
    EXPECT_EQ(a.end, resultTimeAt(1700000003, 500000000));
    EXPECT_EQ(a.durationMs, 3500u);
    EXPECT_EQ(a.extreme, 400u);
    EXPECT_EQ(a.thresholdClass, 1u);
    EXPECT_EQ(a.channel, 1u);
}

TEST(NxMonitoringDipsSwellsTest, CombineSwellsKeepsTheHigherPeakAndEarlierStart)
{
    NxMonitoringDipsSwells a = resultEvent(1700000005, 0, 1000, 1150, 0);
    NxMonitoringDipsSwells const b = resultEvent(1700000004, 0, 1500, 1300, 2);
    // False selects the swell rule, where the higher extreme wins, so 1300 and class 2 come from
    // b. The spans 5 to 6 s and 4 to 5.5 s merge into 4 to 6 s: the start is b's, the end is a's
    // and the duration 2000 ms.
    a.Combine(b, false);
    EXPECT_EQ(a.start, resultTimeAt(1700000004));
    EXPECT_EQ(a.end, resultTimeAt(1700000006));
    EXPECT_EQ(a.durationMs, 2000u);
    EXPECT_EQ(a.extreme, 1300u);
    EXPECT_EQ(a.thresholdClass, 2u);
}

TEST(NxMonitoringDipsSwellsTest, EqualEndsKeepThisRecordsEnd)
{
    NxMonitoringDipsSwells a = resultEvent(1700000000, 0, 2000, 500, 2);
    a.end = resultTimeAt(1); // replaced by the end worked out from start and duration
    NxMonitoringDipsSwells const b = resultEvent(1700000001, 0, 1000, 600, 3);
    a.Combine(b, true);
    EXPECT_EQ(a.end, resultTimeAt(1700000002));
    EXPECT_EQ(a.durationMs, 2000u);
    EXPECT_EQ(a.extreme, 500u);
    EXPECT_EQ(a.thresholdClass, 2u);
    NxTimeAndOffset end;
    // Writes the end into the argument, as b is const: 1700000001 s plus 1000 ms.
    b.GetEndFromDuration(end);
    EXPECT_EQ(end, resultTimeAt(1700000002));
}

TEST(NxMonitoringRVCEventTest, InitGivesZeroChanges)
{
    NxMonitoringRVCEvent e;
    e.duration = 3.0;
    e.maxChange = 40;
    e.phaseToNeutral = false;
    EXPECT_EQ(e.Init(), 0);
    // The initial state is phase to neutral, so Init() sets this flag to true while the numbers go
    // to 0.
    EXPECT_TRUE(e.phaseToNeutral);
    EXPECT_EQ(e.duration, 0.0);
    EXPECT_EQ(e.maxChange, 0u);
    EXPECT_EQ(e.steadyStateChange, 0u);
}

// Counts its own destructions, to see an issue go exactly once.
class ResultCountedIssue : public NxMonitoringExceedanceIssue {
public:
    ResultCountedIssue(NxMonitoringResult const* r, int* deaths)
        : NxMonitoringExceedanceIssue(r, DIV_VRMS, resultTimeAt(1700000000), 0.0, ChanPhase1, 250.0, 0.0, QString()),
          m_deaths(deaths)
    {
    }
    ~ResultCountedIssue() override { ++*m_deaths; }

private:
    // Not owned, and written by the destructor, so the counter must outlive the issue. The tests
    // declare it before the holders.
    int* m_deaths;
};

TEST(NxMonitoringIssueSharingTest, IssueHeldByAResultAndTwoModelsGoesOnceAfterTheLastRelease)
{
    struct Order {
        bool resultFirst;
    };
    for (Order o : {Order{true}, Order{false}}) {
        int deaths = 0;
        auto result = resultOf(4);
        // The test keeps a bare pointer and never deletes it: the result and both models take
        // their shares on appending, and the last one to let go deletes the issue.
        auto* issue = new ResultCountedIssue(result.get(), &deaths);
        EXPECT_EQ(result->appendIssue(issue), 1);
        auto first = std::make_unique<NxMonitoringIssuesModel>();
        auto second = std::make_unique<NxMonitoringIssuesModel>();
        first->appendIssue(issue);
        second->appendIssue(issue);
        if (o.resultFirst) {
            result.reset();
            // The second model still holds a share, which is what keeps the reads through the bare
            // pointer valid below.
            first->clear();
            EXPECT_EQ(deaths, 0);
            EXPECT_EQ(issue->maxResidualValue(), 262.25); // handed over by the result
            second.reset();
        } else {
            first->clear();
            second.reset();
            EXPECT_EQ(deaths, 0);
            EXPECT_EQ(issue->linkedResult(), result.get());
            result.reset();
        }
        EXPECT_EQ(deaths, 1);
        // This model was already cleared, so its destruction must not release the share a second
        // time.
        first.reset();
        EXPECT_EQ(deaths, 1);
    }
}

TEST(NxMonitoringIssueSharingTest, ResultCopiesAndModelsShareTheResultsIssues)
{
    auto result = resultOf(4);
    result->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 255.0, 0.0);
    NxMonitoringIssue* issue = result->issues().first();
    auto model = std::make_unique<NxMonitoringIssuesModel>();
    model->appendIssue(issue);
    {
        // The copies list the same issue object, not a duplicate. They end with this block, before
        // the original is reset, so the model is then left with the only share.
        NxMonitoringResult copy(*result);
        NxMonitoringResult assigned;
        assigned = copy;
        assigned = assigned;
        EXPECT_EQ(copy.issues().first(), issue);
        EXPECT_EQ(assigned.issues().first(), issue);
    }
    result.reset();
    // Still listed: the model's share keeps it; LSan sees it go with the model.
    EXPECT_EQ(model->data(model->index(0, 5)).toString(), QStringLiteral("255.000"));
    model.reset();
}

TEST(NxMonitoringIssueSharingTest, AfterTheResultGoesItsIssuesAnswerTheHandedValues)
{
    auto result = resultOf(15);
    result->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 1.3, 0.0);
    auto const* issue = dynamic_cast<NxMonitoringExceedanceIssue const*>(result->issues().first());
    ASSERT_NE(issue, nullptr);
    auto model = std::make_unique<NxMonitoringIssuesModel>();
    model->appendIssue(issue);
    EXPECT_EQ(issue->linkedResult(), result.get());
    // Read at call time while the result lives.
    result->maximum = 1.8;
    EXPECT_EQ(issue->maxResidualValue(), 1.8);
    // The values handed over are those at the moment of destruction: the maximum is the 1.8 set
    // after the issue was made, not the 262.25 it started with.
    result.reset();
    EXPECT_EQ(issue->linkedResult(), nullptr);
    EXPECT_EQ(issue->minResidualValue(), 207.5);
    EXPECT_EQ(issue->maxResidualValue(), 1.8);
    EXPECT_EQ(issue->condition(), 95.0);
    EXPECT_EQ(issue->perCentPassed(), 98.1);
    EXPECT_EQ(int(issue->measurementType()), 15);
    // Highlights must work from the handed values, since the link is null by now.
    QList<QVariant> const lines = model->evaluateHighlights(DIV_FLICKER);
    EXPECT_FALSE(lines.isEmpty());
}

TEST(NxMonitoringIssueSharingTest, AStoredCopyKeepsTheLinkWhenTheOriginalGoes)
{
    auto original = resultOf(4);
    original->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 255.0, 0.0);
    auto stored = std::make_unique<NxMonitoringResult>(*original);
    auto const* issue = dynamic_cast<NxMonitoringExceedanceIssue const*>(stored->issues().first());
    // The issue must now be linked to the surviving copy. Were it cut off here, the share of 900
    // set afterwards would not reach it and it would still answer 98.1.
    original.reset();
    EXPECT_EQ(issue->linkedResult(), stored.get());
    stored->shareInside = 900; // filled later by the result set
    EXPECT_EQ(issue->perCentPassed(), 90.0);
    auto model = std::make_unique<NxMonitoringIssuesModel>();
    model->appendIssue(issue);
    stored.reset();
    EXPECT_EQ(issue->perCentPassed(), 90.0);
}

TEST(NxMonitoringIssueSharingTest, ACopiedIssueHasNoShareAndNoLink)
{
    auto result = resultOf(4);
    result->appendIssueToResult(resultTimeAt(1700000000), 0.0, ChanPhase1, 255.0, 0.0);
    auto const* issue = dynamic_cast<NxMonitoringExceedanceIssue const*>(result->issues().first());
    // Allocated with new because releasing its last share deletes it. The copy has no link but
    // carries the statistics, so it still answers 262.25.
    auto* copy = new NxMonitoringExceedanceIssue(*issue);
    EXPECT_EQ(copy->linkedResult(), nullptr);
    EXPECT_EQ(copy->maxResidualValue(), 262.25);
    copy->takeShare();
    NxMonitoringIssue::releaseShare(copy); // its own count: gone now, the original stays
    EXPECT_EQ(result->issues().first()->residualValue(), 255.0);
}

} // namespace NxMonitoringResultTestCases
