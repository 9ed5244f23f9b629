// Judging a recorded monitoring campaign: the statistics of one condition, the result rows
// of a campaign written as the recording writes it, checked against values worked out here,
// the keep-alive reads of the FPGA watchdog and the slow-variation issue table.
#include "Common/nxmonitconstants.h"
#include "Common/nxwatchdogfeed.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "nxmonitoringcampaignfixture.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NxMonit;

namespace NxMonitoringResultsTestCases {

const QString tc_c_resultsSession = QStringLiteral("/tmp/SD/6103/Monitoring/W/");

QJsonObject resultsNode(QJsonValue const& v)
{
    return QJsonObject{{"Value", v}};
}

QJsonObject resultsRelative(QString const& type, int below, int above, int coverage, QString const& period)
{
    return QJsonObject{{"SlowVariationType", resultsNode(type)},
                       {"PercentOfNominal", resultsNode(true)},
                       {"PerMilBelowNominal", resultsNode(below)},
                       {"PerMilAboveNominal", resultsNode(above)},
                       {"PerMilOfAggPeriods", resultsNode(coverage)},
                       {"Period", resultsNode(period)}};
}

std::atomic<int> o_g_resultsFeeds{0};
void resultsCountFeed()
{
    ++o_g_resultsFeeds;
}

class NxMonitoringResultsTest : public NxTest::MonitoringCampaignTest {
protected:
    void SetUp() override
    {
        MonitoringCampaignTest::SetUp();
        o_g_resultsFeeds = 0;
        Nx::NxWatchdogFeed::install(&resultsCountFeed);
    }
    void TearDown() override
    {
        Nx::NxWatchdogFeed::install(nullptr);
        MonitoringCampaignTest::TearDown();
    }

    // Ten 10-minute values judged on Vrms within +-10 %; the host path of their data file.
    QString writeTenValues()
    {
        writeSession(tc_c_resultsSession, conditions({resultsRelative("Vrms", 100, 100, 950, "Default")}), 600,
                     std::vector<NxTest::NxMonitoringCampaignPoint>(10));
        return m_root.host(tc_c_resultsSession + "Trend/A/600s/0001.trd");
    }
    static NxMonitoringResult const* row(NxSessionMonitoring const& s, MeasurementType type, ChanIndexType channel)
    {
        NxMonitoringResults const& r = s.GetResults();
        for (int i = 0; i < r.GetNumExceedanceResultRows(MeasurementType(0)); ++i) {
            NxMonitoringResult const* x = r.GetExceedanceResultConst(0, unsigned(i));
            if (x->condition.measType == type && x->channel.chanIndex == channel)
                return x;
        }
        return nullptr;
    }
};

// A result whose condition uses the limits asked, holding n points valued 0 to n - 1 (or
// the given values), all inside.
struct StatCase {
    unsigned n;
    unsigned coverage;
    bool low, high;
    double lower, upper, p95;
};

TEST_F(NxMonitoringResultsTest, StatisticsPickTheRanksOfTheSortedAggregates)
{
    NxSessionMonitoring s;
    const StatCase cases[] = {
        {1000, 500, true, true, 250, 750, 950},
        {1000, 500, true, false, 500, F_NA_VALUE, 950},
        {1000, 500, false, true, F_NA_VALUE, 500, 950},
        {1000, 950, true, true, 26, 975, 950},
        {1000, 950, true, false, 51, F_NA_VALUE, 950},
    };
    for (StatCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coverage << " " << c.low << c.high);
        NxMonitoringResult r;
        // Hz has both limits, type 42 only the low one, Plt only the high one.
        r.condition.measType = c.low && c.high ? MeasFrequency : c.low ? MeasurementType(42) : MeasurementType(16);
        r.condition.coveragePerMil = quint16(c.coverage);
        ASSERT_EQ(r.condition.IsThreshMinUsed(), c.low);
        ASSERT_EQ(r.condition.IsThreshMaxUsed(), c.high);
        QVector<NxDataPoint> points;
        // Given in reverse so that the sort matters; the value is the record, the average
        // the aggregate the statistics must use.
        for (unsigned i = c.n; i-- > 0;) {
            NxDataPoint p(QVariant(0.0), NxTimeAndOffset{});
            p.setAverage(double(i));
            points.append(p);
        }
        r.count = r.inside = c.n;
        EXPECT_EQ(s.CalculateMonitoringResultFromVals(&r, ConcatMean, points, F_NA_VALUE), 0);
        EXPECT_EQ(r.lowerValue, c.lower);
        EXPECT_EQ(r.upperValue, c.upper);
        EXPECT_EQ(r.value95, c.p95);
        EXPECT_EQ(r.minimum, 0.0);
        EXPECT_EQ(r.maximum, double(c.n - 1));
        EXPECT_DOUBLE_EQ(r.average, (c.n - 1) / 2.0);
        EXPECT_TRUE(r.passed);
    }
}

TEST_F(NxMonitoringResultsTest, ClampedIndicesEmptyResultsAndTheShareOnTheCoverage)
{
    NxSessionMonitoring s;
    NxMonitoringResult r;
    r.condition.measType = MeasFrequency;
    r.condition.threshMin = -10;
    r.condition.threshMax = 10;
    r.condition.coveragePerMil = 1000;
    ASSERT_TRUE(r.condition.IsThreshMinUsed() && r.condition.IsThreshMaxUsed());
    QVector<NxDataPoint> three;
    for (double v : {49.9, 50.1, 50.0}) {
        NxDataPoint p(QVariant(v), NxTimeAndOffset{});
        p.setAverage(v);
        three.append(p);
    }
    r.count = r.inside = 3;
    EXPECT_EQ(s.CalculateMonitoringResultFromVals(&r, ConcatMean, three, F_NA_VALUE), 0);
    EXPECT_EQ(r.lowerValue, 49.9);
    EXPECT_EQ(r.upperValue, 50.1);

    // No value: passes only with no coverage asked, every statistic not available.
    for (unsigned coverage : {0u, 1u}) {
        NxMonitoringResult none;
        none.condition = r.condition;
        none.condition.coveragePerMil = quint16(coverage);
        QVector<NxDataPoint> empty;
        EXPECT_EQ(s.CalculateMonitoringResultFromVals(&none, ConcatMean, empty, F_NA_VALUE), 0);
        EXPECT_EQ(none.passed, coverage == 0);
        for (double v : {none.minimum, none.maximum, none.average, none.upperValue, none.lowerValue, none.value95})
            EXPECT_EQ(v, F_NA_VALUE);
        EXPECT_EQ(none.shareInside, 0.0);
    }

    // A share equal to the coverage passes, one below fails.
    for (unsigned inside : {950u, 949u}) {
        NxMonitoringResult e;
        e.condition = r.condition;
        e.condition.coveragePerMil = 950;
        QVector<NxDataPoint> points(1000, NxDataPoint(QVariant(50.0), NxTimeAndOffset()));
        e.count = 1000;
        e.inside = inside;
        EXPECT_EQ(s.CalculateMonitoringResultFromVals(&e, ConcatMean, points, F_NA_VALUE), inside == 950 ? 0 : 1);
        EXPECT_EQ(e.passed, inside == 950);
    }
}

// A week at 10 minutes: 1008 periods, limits Hz ±1 % (995), Vrms ±10 % (950), Plt 1.
class NxMonitoringWeekTest : public NxMonitoringResultsTest {
protected:
    void SetUp() override
    {
        NxMonitoringResultsTest::SetUp();
        m_points.assign(1008, NxTest::NxMonitoringCampaignPoint());
        for (unsigned i : {100u, 500u, 900u})
            m_points[i].hz = 50.6f;
        for (unsigned i = 0; i < 60; ++i)
            m_points[200 + i].v[0] = 260.0f;
        for (unsigned i = 0; i < 30; ++i)
            m_points[400 + i].v[1] = 200.0f;
        for (unsigned i = 0; i < 100; ++i)
            m_points[600 + i].plt[2] = 1.2f;
        for (unsigned i = 0; i < 80; ++i)
            m_points[800 + i].h5[1] = 7.0f;
        const QJsonObject plt{{"SlowVariationType", resultsNode("Plt")},
                              {"HighLimit", resultsNode(1)},
                              {"PerMilOfAggPeriods", resultsNode(950)}};
        auto high = [](const char* type, int limit) {
            return QJsonObject{{"SlowVariationType", resultsNode(type)},
                               {"HighLimit", resultsNode(limit)},
                               {"PerMilOfAggPeriods", resultsNode(950)}};
        };
        QJsonObject h5 = high("V-h", 6);
        h5.insert("HarmonicOrder", resultsNode(5));
        h5.insert("HarmonicScale", resultsNode("PercentF"));
        writeSession(tc_c_resultsSession,
                     conditions({resultsRelative("Hz", 10, 10, 995, "10min"),
                                 resultsRelative("Vrms", 100, 100, 950, "Default"), plt, high("u2", 2),
                                 high("Vthdf", 8), h5}),
                     600, m_points);
    }
    std::vector<NxTest::NxMonitoringCampaignPoint> m_points;
};

TEST_F(NxMonitoringWeekTest, EachConditionAndPhaseIsJudgedOnItsAggregates)
{
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    NxMonitoringResults const& results = s.GetResults();
    // Hz and u2 once, Vrms, Plt, THD and rank 5 on each of the three phases.
    ASSERT_EQ(results.GetNumExceedanceResultRows(MeasurementType(0)), 14);
    EXPECT_TRUE(results.GetHasVNeutral());
    EXPECT_EQ(results.GetNumVChannelsInUse(), 3);

    struct Expected {
        MeasurementType type;
        ChanIndexType channel;
        unsigned inside;
        bool passed;
    };
    const Expected expected[] = {
        {MeasFrequency, ChanNeutral, 1005, true}, {MeasVrms, ChanPhase1, 948, false},
        {MeasVrms, ChanPhase2, 978, true},        {MeasVrms, ChanPhase3, 1008, true},
        {MeasurementType(16), ChanPhase1, 1008, true}, {MeasurementType(16), ChanPhase3, 908, false},
        {MeasurementType(21), ChanNeutral, 1008, true}, {MeasurementType(132), ChanPhase2, 1008, true},
        {MeasurementType(107), ChanPhase1, 1008, true}, {MeasurementType(107), ChanPhase2, 928, false},
    };
    for (Expected const& e : expected) {
        SCOPED_TRACE(testing::Message() << int(e.type) << " " << int(e.channel));
        NxMonitoringResult const* r = row(s, e.type, e.channel);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->count, 1008u);
        EXPECT_EQ(r->inside, e.inside);
        EXPECT_EQ(r->outside, 1008 - e.inside);
        EXPECT_EQ(r->issues().size(), int(1008 - e.inside));
        EXPECT_NEAR(r->shareInside, e.inside * 1000.0 / 1008, 1e-9);
        EXPECT_EQ(r->passed, e.passed);
        EXPECT_EQ(r->aggregationSeconds, 600u);
    }
    NxMonitoringResult const* hz = row(s, MeasFrequency, ChanNeutral);
    EXPECT_NEAR(hz->shareInside, 997.0, 0.05);
    EXPECT_NEAR(hz->lowLimit, 49.5, 1e-9);
    EXPECT_NEAR(hz->highLimit, 50.5, 1e-9);
    EXPECT_NEAR(hz->nominal, 50.0, 1e-9);
    EXPECT_NEAR(hz->maximum, 50.6, 1e-5);

    NxMonitoringResult const* v1 = row(s, MeasVrms, ChanPhase1);
    EXPECT_NEAR(v1->shareInside, 940.5, 0.05);
    EXPECT_DOUBLE_EQ(v1->minimum, 230.0);
    EXPECT_DOUBLE_EQ(v1->maximum, 260.0);
    EXPECT_DOUBLE_EQ(v1->value95, 260.0);
    // Vrms averages as the root mean square of the aggregates.
    EXPECT_NEAR(v1->average, std::sqrt((948 * 230.0 * 230.0 + 60 * 260.0 * 260.0) / 1008), 1e-4);
    EXPECT_NEAR(v1->average, 231.89, 0.005);
    EXPECT_NEAR(v1->lowLimit, 207.0, 1e-9);
    EXPECT_NEAR(v1->highLimit, 253.0, 1e-9);
    EXPECT_EQ(v1->lowLimitRelative, -100.0);
    // The issues are the periods outside, at their start, with the aggregate.
    ASSERT_EQ(v1->issues().size(), 60);
    EXPECT_NEAR(row(s, MeasVrms, ChanPhase2)->shareInside, 970.2, 0.05);

    // Flicker in thousandths: 1.2 fails a limit of 1, the share is 900.8 per mil.
    NxMonitoringResult const* plt = row(s, MeasurementType(16), ChanPhase3);
    EXPECT_NEAR(plt->shareInside, 900.8, 0.05);
    EXPECT_NEAR(plt->highLimit, 1.0, 1e-9);
    EXPECT_EQ(plt->nominal, F_NA_VALUE);

    // Rank 5 of V2 in percent of the fundamental: its statistics are its aggregates (a
    // ratio's first record is 0).
    NxMonitoringResult const* h5 = row(s, MeasurementType(107), ChanPhase2);
    EXPECT_NEAR(h5->shareInside, 920.6, 0.05);
    EXPECT_NEAR(h5->maximum, 7.0, 1e-4);
    EXPECT_NEAR(h5->minimum, 4.0, 1e-4);
    NxMonitoringResult const* thd = row(s, MeasurementType(132), ChanPhase2);
    EXPECT_NEAR(thd->maximum, 7.0, 1e-3);
    // The last harmonic-group row computed (rank 5 of V3) gives only its type.
    EXPECT_EQ(s.getAllSettings().value(DIV_HARMONICS).size(), 1);
    // The unbalance: 0.5 % against 2 %, its division's settings the full list without nominal.
    NxMonitoringResult const* u2 = row(s, MeasurementType(21), ChanNeutral);
    EXPECT_NEAR(u2->maximum, 0.5, 1e-4);
    EXPECT_NEAR(u2->highLimit, 2.0, 1e-9);
    EXPECT_EQ(s.getAllSettings().value(DIV_UNBALANCE).size(), 7);

    // The settings lines of the frequency's division.
    QList<QVariant> const hzSettings = s.getAllSettings().value(DIV_FREQUENCY);
    ASSERT_EQ(hzSettings.size(), 9);
    auto entry = [&hzSettings](int i) { return hzSettings[i].value<NxMonitorDashboardValue>(); };
    EXPECT_EQ(entry(0).title(), 47);
    EXPECT_EQ(entry(2).title(), 31);
    EXPECT_EQ(entry(5).value().toUInt(), 1008u);
    EXPECT_EQ(entry(6).value().toString(), "99.5");
    EXPECT_EQ(entry(7).value().toString(), "99.7");
    EXPECT_EQ(entry(8).value().toString(), "0.3");
}

// A trend sub-session whose recorded connection (with or without a neutral) and channel
// set-up the test chooses: the two can differ when a recording was made on one wiring and
// its profile names another.
class NxMonitoringResultsWiredTrend : public NxSessionTrendElement {
public:
    NxMonitoringResultsWiredTrend(bool neutral, SetupConnections setup) : m_neutral(neutral), m_setup(setup) {}
    bool GetHasVNeutral() const override { return m_neutral; }
    SetupConnections GetConnectionSetup() const override { return m_setup; }

private:
    bool m_neutral;
    SetupConnections m_setup;
};

TEST_F(NxMonitoringWeekTest, ChannelCountsFollowTheChannelsInUseFromTheFirstPhase)
{
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    struct Case {
        const char* name;
        bool neutral;
        SetupConnections setup;
        bool phaseToNeutral, phaseToPhase;
        int v, u;
    };
    const Case cases[] = {
        {"three phases with a neutral", true, SetupThreePhase4Wires, true, false, 3, 0},
        {"three phases without neutral", false, SetupThreePhase3Wires, false, true, 0, 3},
        // V1 is not in use on a 3-wire set-up: neither kind is.
        {"neutral with V1 unused", true, SetupThreePhase3Wires, false, false, 0, 0},
        // The count stops at the first U channel not in use: the split phase has U1 only (no
        // set-up has U2 without U3).
        {"U1 used, U2 and U3 not", false, SetupSplitPhase3Wires, false, true, 0, 1},
        {"no U channel at all", false, SetupSinglePhase2Wires, false, false, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NxMonitoringResultsWiredTrend trend(c.neutral, c.setup);
        NxMonitoringResults results(&s, &trend);
        results.setRecordingDataToMonitoringResults();
        EXPECT_EQ(results.GetHasVNeutral(), c.phaseToNeutral);
        EXPECT_EQ(results.GetHasUPhaseToPhase(), c.phaseToPhase);
        EXPECT_EQ(results.GetNumVChannelsInUse(), c.v);
        EXPECT_EQ(results.GetNumUChannelsInUse(), c.u);
    }
}

TEST_F(NxMonitoringWeekTest, TheIssueTableListsTheFailedRowsOnly)
{
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    NxMonitoringIssuesModel model;
    // V2's 30 issues belong to a passed row: only V1's 60 are listed.
    EXPECT_EQ(s.GetResults().fillModelWithSlowVariations(&model, {MeasVrms}), 60);
    EXPECT_EQ(model.rowCount(), 60);
    EXPECT_EQ(s.GetResults().GetNumSlowVarIssueRows({MeasVrms}), 90);
    NxMonitoringIssuesModel flicker;
    EXPECT_EQ(s.GetResults().fillModelWithSlowVariations(&flicker, {MeasurementType(16)}), 100);
}

TEST_F(NxMonitoringResultsTest, TheIssueTableHeadersFollowTheTypes)
{
    std::vector<NxTest::NxMonitoringCampaignPoint> points(6);
    points[2].v[0] = 300.0f;
    writeSession(tc_c_resultsSession, conditions({resultsRelative("Vrms", 100, 100, 1000, "Default")}), 600,
                 points);
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    NxMonitoringIssuesModel model;
    EXPECT_EQ(s.GetResults().fillModelWithSlowVariations(&model, {MeasVrms}), 1);
    ASSERT_EQ(model.rowCount(), 1);
    model.updateHeaders();
    const QVariant empty;
    const QList<QVariant> expected{0, 1, empty, 3, empty, 7, 8, empty, empty};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(model.headerData(i, Qt::Horizontal).isValid(), NxMonitoringIssuesModel::headerText(expected[i]).isValid()) << i;

    // Without any issue: nothing and no headers.
    std::vector<NxTest::NxMonitoringCampaignPoint> calm(6);
    writeSession(tc_c_resultsSession, conditions({resultsRelative("Vrms", 100, 100, 1000, "Default")}), 600, calm);
    NxSessionMonitoring quiet;
    ASSERT_TRUE(quiet.LoadFromDir(tc_c_resultsSession));
    NxMonitoringIssuesModel none;
    EXPECT_EQ(quiet.GetResults().fillModelWithSlowVariations(&none, {MeasVrms}), 0);
    none.updateHeaders();
    EXPECT_FALSE(none.headerData(0, Qt::Horizontal).isValid());
}

TEST_F(NxMonitoringResultsTest, RowsPerPhaseOnlyForRecordedQuantitiesAtALevelThatServes)
{
    std::vector<NxTest::NxMonitoringCampaignPoint> points(6);
    QJsonObject neutral = resultsRelative("Vrms", 100, 100, 950, "Default");
    neutral.insert("Targets", resultsNode("N"));
    neutral.insert("PercentOfNominal", resultsNode(false));
    neutral.insert("HighLimit", resultsNode(10));
    writeSession(tc_c_resultsSession,
                 conditions({resultsRelative("Vrms", 100, 100, 950, "Default"), neutral,
                             // Not recorded, and a period no level serves.
                             resultsRelative("Urms", 100, 100, 950, "Default"),
                             resultsRelative("Hz", 10, 10, 995, "10s")}),
                 600, points);
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    NxMonitoringResults const& r = s.GetResults();
    ASSERT_EQ(r.GetNumExceedanceResultRows(MeasurementType(0)), 4);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(r.GetExceedanceResultConst(0, i)->channel.chanIndex, ChanIndexType(i));
    EXPECT_EQ(r.GetExceedanceResultConst(0, 3)->channel.chanIndex, ChanNeutral);
    EXPECT_TRUE(r.IsConditionApplicable(0));
    EXPECT_TRUE(r.IsConditionApplicable(1));
    EXPECT_FALSE(r.IsConditionApplicable(2));
    EXPECT_FALSE(r.IsConditionApplicable(3));
    EXPECT_FALSE(r.IsConditionApplicable(4)) << "an empty slot";
    EXPECT_EQ(r.GetExceedanceResultConst(0, 4), nullptr);
    {
        NxTest::LogLines lines("NxMonitoringResults");
        EXPECT_EQ(s.GetResults().GetExceedanceResult(4), nullptr);
        EXPECT_EQ(lines.count("invalid exceedance result at index 4"), 1);
    }
    EXPECT_EQ(r.GetExceedanceResultConst(17, 0), nullptr);
    // Every view holds the rows in creation order.
    for (int view = 0; view < 17; ++view)
        EXPECT_EQ(r.GetExceedanceResultConst(view, 2), r.GetExceedanceResultConst(0, 2));
}

TEST_F(NxMonitoringResultsTest, ADayAtOneMinuteJudgedAtTenMinutesUsesTheAggregates)
{
    // Each 10-minute period: its first minute at 230 V, nine at 260 V.
    std::vector<NxTest::NxMonitoringCampaignPoint> points(1440);
    for (size_t i = 0; i < points.size(); ++i)
        points[i].v[0] = i % 10 == 0 ? 230.0f : 260.0f;
    writeSession(tc_c_resultsSession, conditions({resultsRelative("Vrms", 100, 100, 950, "10min")}), 60, points);
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
    NxMonitoringResult const* v1 = row(s, MeasVrms, ChanPhase1);
    ASSERT_NE(v1, nullptr);
    const double aggregate = std::sqrt((230.0 * 230.0 + 9 * 260.0 * 260.0) / 10);
    EXPECT_EQ(v1->count, 144u);
    EXPECT_EQ(v1->outside, 144u);
    EXPECT_FALSE(v1->passed);
    // The statistics are those of the aggregates, not of each period's first minute.
    EXPECT_NEAR(v1->minimum, aggregate, 1e-3);
    EXPECT_NEAR(v1->maximum, aggregate, 1e-3);
    EXPECT_NEAR(v1->value95, aggregate, 1e-3);
    EXPECT_NEAR(v1->average, aggregate, 1e-3);
    EXPECT_NEAR(aggregate, 257.2, 0.05);
}

TEST_F(NxMonitoringResultsTest, OneKeepAliveReadPerRowPerResultAndPerPoint)
{
    // R rows of one period of P points against none: R x (P + 3) reads more.
    auto feeds = [this](unsigned points, bool withRows) {
        std::vector<NxTest::NxMonitoringCampaignPoint> p(points);
        writeSession(tc_c_resultsSession,
                     conditions(withRows ? std::vector<QJsonObject>{resultsRelative("Vrms", 100, 100, 950, "Default")}
                                         : std::vector<QJsonObject>{}),
                     600, p);
        NxSessionMonitoring s;
        o_g_resultsFeeds = 0;
        EXPECT_TRUE(s.LoadFromDir(tc_c_resultsSession));
        return int(o_g_resultsFeeds);
    };
    const int without = feeds(20, false);
    EXPECT_EQ(feeds(20, true) - without, 3 * (20 + 3));
}

TEST_F(NxMonitoringResultsTest, DamagedOrMissingTrendDataFailsSoundly)
{
    // The data file cut inside its payload.
    QFile f(writeTenValues());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();
    NxSessionMonitoring cut;
    cut.LoadFromDir(tc_c_resultsSession);
    for (int i = 0; i < cut.GetResults().GetNumExceedanceResultRows(MeasurementType(0)); ++i) {
        NxMonitoringResult const* r = cut.GetResults().GetExceedanceResultConst(0, unsigned(i));
        EXPECT_LT(r->count, 10u);
    }
    // No trend folder at all: false, no rows.
    QDir(m_root.host(tc_c_resultsSession + "Trend")).removeRecursively();
    NxSessionMonitoring without;
    EXPECT_FALSE(without.LoadFromDir(tc_c_resultsSession));
    EXPECT_EQ(without.GetResults().GetNumExceedanceResultRows(MeasurementType(0)), 0);
    // No session at all.
    NxSessionMonitoring nothing;
    EXPECT_FALSE(nothing.LoadFromDir(QStringLiteral("/tmp/SD/6103/Monitoring/None/")));
}

// A week at medium voltage judged by the factory profile EN50160_MV: 99 % of the 10-minute
// values within +-10 % of the declared voltage, all within +-15 %. 97 % within fails; a value
// at +12 % with 99.5 % within passes, where the low-voltage bands (all within +10 %) fail it.
TEST_F(NxMonitoringResultsTest, AMediumVoltageSupplyIsJudgedOnTheMediumVoltageBands)
{
    NxFactoryProfiles::Profile const* mv = NxFactoryProfiles::find(QStringLiteral("EN50160_MV"));
    ASSERT_NE(mv, nullptr);
    const QJsonObject extra =
        NxFactoryProfiles::document(*mv).value(QLatin1String(NxConf::NxConfSerializer::MONITOR_EXTRA)).toObject();
    const float declared = 11547.0f;
    struct Case {
        const char* name;
        unsigned high; // values at +12 % among the 200
        bool passes;
    };
    for (Case const& c : {Case{"97 % within +-10 %", 6, false}, Case{"99.5 % within, one at +12 %", 1, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<NxTest::NxMonitoringCampaignPoint> points(200);
        for (auto& p : points)
            p.v[0] = p.v[1] = p.v[2] = declared;
        for (unsigned i = 0; i < c.high; ++i)
            points[10 + 30 * i].v[0] = points[10 + 30 * i].v[1] = points[10 + 30 * i].v[2] = declared * 1.12f;
        writeSession(tc_c_resultsSession, extra.value("SlowVariationsConfiguration").toObject(), 600, points);
        // The whole of the profile's parameters: its nominal voltages too.
        QFile written(m_root.host(tc_c_resultsSession + "MONIT01.msup"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(written.readAll()).object();
        written.close();
        profile.insert(QLatin1String(NxConf::NxConfSerializer::MONITOR_EXTRA), extra);
        writeJson(tc_c_resultsSession + "MONIT01.msup", profile);
        NxSessionMonitoring s;
        ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
        int rows = 0;
        for (int i = 0; i < s.GetResults().GetNumExceedanceResultRows(MeasurementType(0)); ++i) {
            NxMonitoringResult const* r = s.GetResults().GetExceedanceResultConst(0, unsigned(i));
            if (r->condition.measType != MeasVrms)
                continue;
            ++rows;
            SCOPED_TRACE(testing::Message() << "phase " << int(r->channel.chanIndex) << " coverage "
                                            << r->condition.coveragePerMil);
            EXPECT_EQ(r->count, 200u);
            EXPECT_DOUBLE_EQ(r->nominal, double(declared));
            // Within +-15 % every value keeps to the wider band.
            EXPECT_EQ(r->passed, r->condition.coveragePerMil == 1000 || c.passes) << r->shareInside;
        }
        EXPECT_EQ(rows, 6);
    }
}

// The data file still open for writing ("~") is read for a campaign judged cut short, and
// for one whose stop document is on the card (a file a full card stopped keeps its name),
// as the trend reader reads it; one of a session still being written is left alone.
TEST_F(NxMonitoringResultsTest, TheFileOpenAtTheCutIsReadOnlyForACampaignCutShortOrStopped)
{
    QFile first(writeTenValues());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll();
    first.close();
    // The second file, still open: its header and four records, no footer yet.
    constexpr int header = 16;
    QFile open(m_root.host(tc_c_resultsSession + "Trend/A/600s/0002.trd~"));
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.write(whole.left(header + 4 * int(tc_c_record)));
    open.close();
    const QString stopPath = m_root.host(tc_c_resultsSession + "Trend/A/TREND01_stop.trs");
    QFile stopFile(stopPath);
    ASSERT_TRUE(stopFile.open(QIODevice::ReadOnly));
    const QByteArray stop = stopFile.readAll();
    stopFile.close();
    struct Case {
        bool cutShort;
        bool stopWritten;
        unsigned count;
    };
    for (Case const& c : {Case{false, false, 10u}, Case{true, false, 14u}, Case{false, true, 14u}}) {
        SCOPED_TRACE(testing::Message() << "cut short " << c.cutShort << ", stop written " << c.stopWritten);
        QFile::remove(stopPath);
        if (c.stopWritten)
            m_root.writeFile(tc_c_resultsSession + "Trend/A/TREND01_stop.trs", stop);
        NxSessionMonitoring s;
        s.SetCutShort(c.cutShort);
        ASSERT_TRUE(s.LoadFromDir(tc_c_resultsSession));
        NxMonitoringResult const* v1 = row(s, MeasVrms, ChanPhase1);
        ASSERT_NE(v1, nullptr);
        EXPECT_EQ(v1->count, c.count);
    }
}

} // namespace NxMonitoringResultsTestCases
