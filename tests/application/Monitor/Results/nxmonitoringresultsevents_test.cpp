// The voltage-event statistics of a judged campaign: dip and swell classes, the count table
// and its titles, interruption and dip merging across phases, rapid voltage changes.
#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "nxmonitoringcampaignfixture.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

using namespace NxMonit;

namespace NxMonitoringResultsEventsTestCases {

// Directory that SetUp writes the generated session to and then loads it from.
const QString tc_c_eventsSession = QStringLiteral("/tmp/SD/6103/Monitoring/E/");

// Event times count in seconds from the campaign start, so equal offsets give equal timestamps and
// the merge tests can compare start and end directly.
NxTimeAndOffset eventsAt(double seconds)
{
    NxTimeAndOffset t;
    t.SetFromDouble(double(NxTest::tc_c_campaignT0) + seconds);
    return t;
}

// An event on the channels given (0 to 3) from start for ms milliseconds; residual in volts.
NxClassAEvent eventsMake(ClassAEventType type, double start, double ms, double residual,
                         std::initializer_list<int> channels, bool phaseToNeutral = true)
{
    // Only the listed channels get times; the others keep their defaults. The ChanEnd slot carries
    // the times and residual of the event as a whole, whichever channels took part.
    NxClassAEvent e;
    e.eType = type;
    e.bPhaseToNeutral = phaseToNeutral;
    for (int c : channels) {
        e.chanData[c].tStart = eventsAt(start);
        e.chanData[c].tEnd = eventsAt(start + ms / 1000.0);
    }
    e.chanData[ChanEnd].tStart = eventsAt(start);
    e.chanData[ChanEnd].tEnd = eventsAt(start + ms / 1000.0);
    e.chanData[ChanEnd].dResVal = residual;
    return e;
}

class NxMonitoringResultsEventsTest : public NxTest::MonitoringCampaignTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since writeSession and conditions belong to the fixture.
        MonitoringCampaignTest::SetUp();
        writeSession(tc_c_eventsSession, conditions({}), 600, std::vector<NxTest::NxMonitoringCampaignPoint>(3));
        ASSERT_TRUE(m_session.LoadFromDir(tc_c_eventsSession));
        // A failed ASSERT here ends SetUp and gtest skips the test body, so no test runs its
        // phase-to-neutral checks on a session without a neutral voltage.
        ASSERT_TRUE(m_session.GetResults().GetHasVNeutral());
    }
    NxSessionMonitoring m_session;
};

TEST_F(NxMonitoringResultsEventsTest, DipAndSwellClassesByResidualVoltage)
{
    NxMonitoringResults& r = m_session.GetResults();
    // Created before the first AddDipSwell so that the lines logged by rejected events are there
    // to be counted.
    NxTest::LogLines lines("NxMonitoringResults");
    // For dips the class is the number of thresholds at or below the residual: 30 is under 50 and
    // gives row 0, 400 has reached two thresholds and gives row 2, 899 gives row 3. At 900 all
    // four are reached, so the voltage is not low enough for a dip and nothing is stored.
    const unsigned dips[] = {50, 400, 700, 900};
    const struct {
        unsigned perMil;
        int row; // -1: not counted
    } dipCases[] = {{30, 0}, {400, 2}, {899, 3}, {900, -1}};
    for (auto const& c : dipCases) {
        // Clearing per case makes the size 0 or 1 for this case alone, and begin() the event just
        // added.
        r.ClearOtherResultTypes();
        r.AddDipSwell(eventsMake(ClassAEventType::Dip, 0, 100, 230.0 * c.perMil / 1000.0, {0}), true, dips, 4);
        // ASSERT rather than EXPECT, because begin() of an empty container must not be
        // dereferenced below.
        ASSERT_EQ(r.GetDipsSwells(true).size(), c.row < 0 ? 0u : 1u) << c.perMil;
        if (c.row >= 0) {
            EXPECT_EQ(int(r.GetDipsSwells(true).begin()->thresholdClass), c.row) << c.perMil;
        }
    }
    // One line for the single dip case that is not counted; checked before the swell cases add
    // their own events.
    EXPECT_EQ(lines.count("invalid threshold number"), 1);
    // For swells the class is the last threshold at or below the extreme: 1100 and 1199 give row
    // 0, 1200 gives row 1. The top row has no upper bound, and 1099 is below the first threshold,
    // so it is not stored.
    const unsigned swells[] = {1100, 1200};
    const struct {
        unsigned perMil;
        int row;
    } swellCases[] = {{1100, 0}, {1199, 0}, {1200, 1}, {1099, -1}};
    for (auto const& c : swellCases) {
        r.ClearOtherResultTypes();
        r.AddDipSwell(eventsMake(ClassAEventType::Swell, 0, 100, 230.0 * c.perMil / 1000.0, {1}), false, swells, 2);
        ASSERT_EQ(r.GetDipsSwells(false).size(), c.row < 0 ? 0u : 1u) << c.perMil;
        if (c.row >= 0) {
            EXPECT_EQ(int(r.GetDipsSwells(false).begin()->thresholdClass), c.row) << c.perMil;
        }
    }
    EXPECT_EQ(lines.count("nThreshPerMil[0] is greater than event.nExtremeMils 1100"), 1);
}

TEST_F(NxMonitoringResultsEventsTest, DurationColumnsCountTablesAndTitles)
{
    NxMonitoringResults& r = m_session.GetResults();
    // The EN 50160 dip classes: 50, 400, 700, 800, 900 per mil; 200, 500, 1000, 5000, 60000 ms.
    const unsigned dips[] = {50, 400, 700, 800, 900};
    r.ClearOtherResultTypes();
    // The loop value is both the start in seconds and the duration in milliseconds. The last two
    // dips overlap, but CombineDipsSwells is not called, so they stay separate events.
    for (double ms : {200.0, 201.0, 60000.0, 60001.0})
        r.AddDipSwell(eventsMake(ClassAEventType::Dip, ms, ms, 100.0, {2}), true, dips, 5);
    // Fills the count table from the stored events, so it has to follow the last AddDipSwell and
    // precede the count queries.
    r.SetSummaryResultsOfDipsSwells(true);
    // 100 V is 435 per mil: threshold row 2, channel 2 and the row of all channels.
    for (unsigned channel : {2u, 3u}) {
        // Upper duration bounds are inclusive: 200 ms falls in column 0, 201 ms in column 1 and
        // 60000 ms in column 4. The 60001 ms dip is past the last bound and appears in no column.
        EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, true, channel), 1);
        EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, channel), 1);
        EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 4, true, channel), 1);
        EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 5, true, channel), 0);
    }
    // Channel 0 had no dip, and phase-to-phase counts are kept apart from phase-to-neutral ones.
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, true, 0), 0);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, false, 2), 0);
    // Display row 0 is the highest threshold: row 2 of five is display row 2.
    EXPECT_EQ(r.GetResultsStringDipsSwells(true, 2, 0, true, 3), "1");
    // A display row past the thresholds has no class: "0", never a read outside the table.
    EXPECT_EQ(r.GetResultsStringDipsSwells(true, 5, 0, true, 3), "0");
    EXPECT_EQ(r.GetResultsStringDipsSwells(true, 400, 0, true, 3), "0");
    // This call takes the threshold row, not the display row; row 7 is past the five classes and
    // counts as 0.
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 7, 0, true, 3), 0);

    // Dip titles start at the highest class and swell titles at the lowest. Volts are percentages
    // of the 230 V nominal in whole volts, so 5 % is 11.5 V and shows as 12. The outermost class
    // has one bound only, and a row past the last gives an empty string.
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(true, 0), "90 % > u ≥ 80 % = 207 V > u ≥ 184 V ");
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(true, 2), "70 % > u ≥ 40 % = 161 V > u ≥ 92 V ");
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(true, 4), "5 % > u = 12 V > u ");
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(false, 0), "120 % > u ≥ 110 % = 276 V > u ≥ 253 V ");
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(false, 1), "u ≥ 120 % = u ≥ 276 V ");
    EXPECT_EQ(r.GetLimitsPercentStringDipsSwells(false, 2), "");
    EXPECT_EQ(r.GetDurationStringDipsSwells(true, 0), "10 < t ≤ 200");
    EXPECT_EQ(r.GetDurationStringDipsSwells(true, 4), "5000 < t ≤ 60000");
}

TEST_F(NxMonitoringResultsEventsTest, InterruptionsMergeAcrossPhasesWhileTheyOverlap)
{
    NxMonitoringResults& r = m_session.GetResults();
    r.ClearOtherResultTypes();
    // The spans are 0 to 10 s, 5 to 20 s and 21 to 25 s. The first two overlap and become 0 to 20
    // s; the third starts a second after that and stays on its own.
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 0, 10000, 0, {0}), 180);
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 5, 15000, 0, {1}), 180);
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 21, 4000, 0, {2}), 180);
    // A U interruption inside the first is not merged with V ones.
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 6, 1000, 0, {0}, false), 180);
    // Merging comes before sorting, so the sorted groups read below hold the merged records.
    r.CombineVInterupts(3);
    r.SetSortFieldsVInterrupt();
    // Four records went in; the merged V one, the V one on channel 2 and the U one remain.
    ASSERT_EQ(r.GetNumVInterrupts(0), 3u);
    structMonitoringVInterruptEvent const* first = r.GetVInterrupt(0, false, true, 3, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->start, eventsAt(0));
    EXPECT_EQ(first->end, eventsAt(20));
    EXPECT_FALSE(first->isLong);
    EXPECT_EQ(first->channel, 0u) << "the first record's channel stays";
    // With the second argument true the order is reversed, so index 0 is the latest interruption.
    structMonitoringVInterruptEvent const* last = r.GetVInterrupt(0, true, true, 3, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->start, eventsAt(21));
    // Only two V records exist, so index 2 yields null although three records are stored in all.
    EXPECT_EQ(r.GetVInterrupt(0, false, true, 3, 2), nullptr);
    // Groups: V on all phases 2, V on channel 0 one, channel 2 one; U on all phases one.
    EXPECT_EQ(r.GetNumVInterrupts(1), 2u);
    EXPECT_EQ(r.GetNumVInterrupts(2), 1u);
    EXPECT_EQ(r.GetNumVInterrupts(4), 1u);
    EXPECT_EQ(r.GetNumVInterrupts(5), 1u);
    EXPECT_EQ(r.GetNumVInterrupts(6), 1u);
    // Groups 1 to 4 are V and start at 1, U groups start at 5; the first of each covers all phases
    // and channel c follows at c + 1. A channel of 3 or more selects all phases.
    EXPECT_EQ(NxMonitoringResults::GetVInterruptType(true, 3), 1u);
    EXPECT_EQ(NxMonitoringResults::GetVInterruptType(false, 9), 5u);

    // Long once the merged span reaches the long minimum.
    r.ClearOtherResultTypes();
    // Each interruption lasts 100 s, short of the 180 s minimum, but merged they run from 0 to 190
    // s and count as long.
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 0, 100000, 0, {0}), 180);
    r.AddInterruptFromEvent(eventsMake(ClassAEventType::Interruption, 90, 100000, 0, {1}), 180);
    r.CombineVInterupts(3);
    r.SetSortFieldsVInterrupt();
    ASSERT_EQ(r.GetNumVInterrupts(0), 1u);
    EXPECT_TRUE(r.GetVInterrupt(4, false, true, 0, 0)->isLong);
}

TEST_F(NxMonitoringResultsEventsTest, OverlappingDipsMergeIntoTheDeeperOne)
{
    NxMonitoringResults& r = m_session.GetResults();
    const unsigned dips[] = {50, 400, 700, 800, 900};
    r.ClearOtherResultTypes();
    // The first dip is 783 per mil, class 3, from 0 to 0.3 s. The second is 652 per mil, class 2,
    // from 0.1 to 0.4 s. The merged dip spans 400 ms with the second one's extreme and class, but
    // keeps the first one's channel.
    r.AddDipSwell(eventsMake(ClassAEventType::Dip, 0, 300, 180.0, {1}), true, dips, 5);
    r.AddDipSwell(eventsMake(ClassAEventType::Dip, 0.1, 300, 150.0, {2}), true, dips, 5);
    r.AddDipSwell(eventsMake(ClassAEventType::Dip, 0.2, 100, 150.0, {0}, false), true, dips, 5);
    r.AddDipSwell(eventsMake(ClassAEventType::Dip, 5, 100, 150.0, {0}), true, dips, 5);
    r.CombineDipsSwells(true);
    // The phase-to-phase dip overlaps in time yet stays separate, as does the later dip at 5 s.
    ASSERT_EQ(r.GetDipsSwells(true).size(), 3u);
    NxMonitoringDipsSwells const& merged = *r.GetDipsSwells(true).begin();
    EXPECT_TRUE(merged.phaseToNeutral);
    EXPECT_EQ(merged.durationMs, 400u);
    EXPECT_EQ(merged.extreme, 652u);
    EXPECT_EQ(merged.thresholdClass, 2u) << "the deeper dip's class";
    EXPECT_EQ(merged.channel, 1u);
    r.SetSummaryResultsOfDipsSwells(true);
    // The 400 ms duration of the merged dip puts it in column 1, above 200 and up to 500 ms.
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, 1), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 1, true, 3), 1);
    // 150 V of 398 V is 377 per mil.
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 1, 0, false, 3), 1);
    EXPECT_EQ(r.GetNumEventsDipsSwells(true, 2, 0, true, 0), 1);
}

TEST_F(NxMonitoringResultsEventsTest, RapidVoltageChangesInPerMilOfTheNominal)
{
    NxMonitoringResults& r = m_session.GetResults();
    // The session's events are none; these come in one by one.
    NxClassAEvent e = eventsMake(ClassAEventType::Rvc, 10, 500, 0, {0});
    // The change values are read from the ChanEnd slot: 23 V of 230 V is 100 per mil, 11.5 V is
    // 50, and 500 ms becomes 0.5 s.
    e.chanData[ChanEnd].dDUmax = 23.0;
    e.chanData[ChanEnd].dDUss = 11.5;
    e.chanData[ChanEnd].nRvcDurationMS = 500;
    r.AddRVCFromEvent(e);
    // SetOtherResultTypes set the nominals from the parameters (230 V).
    ASSERT_EQ(r.GetRVCBefore(0).size(), 1u);
    EXPECT_EQ(r.GetRVCBefore(0).begin()->maxChange, 100u);
    EXPECT_EQ(r.GetRVCBefore(0).begin()->steadyStateChange, 50u);
    EXPECT_DOUBLE_EQ(r.GetRVCBefore(0).begin()->duration, 0.5);
    // The change is on channel 0: it appears in lists 0 and 1, not in list 2.
    EXPECT_EQ(r.GetRVCBefore(1).size(), 1u);
    EXPECT_EQ(r.GetRVCBefore(2).size(), 0u);
    r.SetSortFieldsRVC();
    EXPECT_EQ(r.GetRVCCol4(0).size(), 1u);
    NxMonitoringIssuesModel model;
    EXPECT_EQ(r.fillModelWithRVC(&model), 1);

    // A nominal of 0 V: the per-mil values are of 240 V.
    m_session.GetMonitoringParams()->LoadFromJSON_MonitorExtraParametersOnly(QJsonObject{
        {"NominalValuesConfiguration", QJsonObject{{"NominalPhaseToNeutralVoltage", QJsonObject{{"Value", 0}}}}}});
    ASSERT_EQ(m_session.GetMonitoringParams()->GetNominalV_V(), 0u);
    // Takes over the new nominal and rebuilds the results from the session, which has no events,
    // so the change added earlier is gone.
    r.SetOtherResultTypes();
    EXPECT_EQ(r.GetRVCBefore(0).size(), 0u);
    // 24 V tells the two nominals apart: it is 100 per mil of 240 V but 104 of 230 V.
    e.chanData[ChanEnd].dDUmax = 24.0;
    r.AddRVCFromEvent(e);
    ASSERT_EQ(r.GetRVCBefore(0).size(), 1u);
    EXPECT_EQ(r.GetRVCBefore(0).begin()->maxChange, 100u);
}

} // namespace NxMonitoringResultsEventsTestCases
