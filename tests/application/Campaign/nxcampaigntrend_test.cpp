/*
 * Checks the in-memory record of a trend campaign: the periods it can display, the number of
 * records behind each, the files of its folders and the list of measures. Paths, times and record
 * counts are set by hand, so no data file is read. Several answers depend on the relation between
 * the period recorded and the period displayed. The measure list is built on first request from
 * the set-up in use and then kept until a flush, so the set-up must be given before the first
 * question.
 */
#include "Campaign/Trend/nxcampaigntrend.h"

#include <gtest/gtest.h>

using namespace NxCamp;
using NxConf::AggregationPeriod;

namespace {

// Typed long long so that products are computed in 64 bits: 1700000000 seconds make 1.7e18 ns,
// below the limit of about 9.2e18.
constexpr long long tc_c_campaignTrendSecond = 1000000000LL;

// A campaign recorded at a period, lasting some nanoseconds, with one folder per period given.
void campaignTrendShape(NxCampaignTrend& c, AggregationPeriod recorded, long long durationNs,
                        std::initializer_list<AggregationPeriod> folders)
{
    c.setPeriod(recorded);
    c.setFirstUTC(Nx::NxTimeSpec(1700000000u, 0u));
    c.setLastUTC(Nx::NxTimeSpec(1700000000LL * tc_c_campaignTrendSecond + durationNs));
    // Only the descriptor path is filed for each folder; the available periods need no data file.
    for (AggregationPeriod p : folders)
        c.addTrddFilePath(p, QStringLiteral("/d/%1.trdd").arg(int(p)));
}

} // namespace

TEST(NxCampaignTrendTest, StartsAsAThreePhaseFiveWireCampaignAt200ms)
{
    NxCampaignTrend c;
    EXPECT_EQ(c.distributionSystem().value(), NxConf::DISTRIBUTION_3P_5W);
    EXPECT_EQ(c.period(), NxConf::AGGREGATION_200MS);
    EXPECT_EQ(c.harmRatioRef().value(), NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
    EXPECT_EQ(c.energyUnit().value(), NxConf::ENERGY_UNIT_WH);
    ASSERT_NE(c.sensorRatios(), nullptr);
    // The start time stays invalid until it is set, unlike the other values here, which have
    // usable defaults.
    EXPECT_FALSE(c.firstUTC().isValid());
}

TEST(NxCampaignTrendTest, AvailablePeriodsFollowTheFoldersAndTheDuration)
{
    // Case must stay a plain aggregate: only then do the arrays behind its initializer lists live
    // as long as the table. With a constructor taking the list they would be gone before the loop
    // reads them.
    struct Case {
        AggregationPeriod recorded;
        long long durationNs;
        std::initializer_list<AggregationPeriod> folders;
        QVector<AggregationPeriod> expected;
    };
    using namespace NxConf;
    // A longer period is offered once the campaign has lasted that long. At 200 ms, 0.9 s of
    // recording gives no 1 s period, while 1.5 s does. At 60 s, 250 s of recording reaches 240 s.
    const Case cases[] = {
        {AGGREGATION_200MS, 900000000LL, {AGGREGATION_200MS}, {AGGREGATION_200MS}},
        {AGGREGATION_200MS, 1500000000LL, {AGGREGATION_200MS}, {AGGREGATION_200MS, AGGREGATION_1S}},
        {AGGREGATION_60S, 250 * tc_c_campaignTrendSecond, {AGGREGATION_60S},
         {AGGREGATION_60S, AGGREGATION_120S, AGGREGATION_180S, AGGREGATION_240S}},
        // A 120 s folder too: its own period and the 240 s it derives appear a second time.
        {AGGREGATION_60S, 250 * tc_c_campaignTrendSecond, {AGGREGATION_60S, AGGREGATION_120S},
         {AGGREGATION_60S, AGGREGATION_120S, AGGREGATION_180S, AGGREGATION_240S, AGGREGATION_120S, AGGREGATION_240S}},
        {AGGREGATION_900S, 3601 * tc_c_campaignTrendSecond, {AGGREGATION_900S},
         {AGGREGATION_900S, AGGREGATION_1800S, AGGREGATION_3600S}},
    };
    for (Case const& k : cases) {
        NxCampaignTrend c;
        campaignTrendShape(c, k.recorded, k.durationNs, k.folders);
        EXPECT_EQ(c.getAvailablePeriods(), k.expected) << int(k.recorded) << " " << k.durationNs;
    }
}

TEST(NxCampaignTrendTest, RecordedPeriodOfADisplayedOne)
{
    using namespace NxConf;
    struct Case {
        AggregationPeriod recorded, displayed, expected;
    };
    // The result is the recorded period when its records can be folded into the displayed one,
    // otherwise the displayed period itself. 900 s folds into 3600 s, but 7200 s cannot be split
    // and 180 s does not divide 240 s. Dividing evenly is not enough: 60 s serves 240 s but not
    // 600 s.
    const Case cases[] = {
        {AGGREGATION_900S, AGGREGATION_3600S, AGGREGATION_900S},
        {AGGREGATION_1200S, AGGREGATION_3600S, AGGREGATION_1200S},
        {AGGREGATION_1800S, AGGREGATION_3600S, AGGREGATION_1800S},
        {AGGREGATION_7200S, AGGREGATION_3600S, AGGREGATION_3600S},
        {AGGREGATION_200MS, AGGREGATION_1S, AGGREGATION_200MS},
        {AGGREGATION_1S, AGGREGATION_1S, AGGREGATION_1S},
        {AGGREGATION_10S, AGGREGATION_30S, AGGREGATION_10S},
        {AGGREGATION_60S, AGGREGATION_240S, AGGREGATION_60S},
        {AGGREGATION_120S, AGGREGATION_240S, AGGREGATION_120S},
        {AGGREGATION_180S, AGGREGATION_240S, AGGREGATION_240S},
        {AGGREGATION_60S, AGGREGATION_600S, AGGREGATION_600S},
    };
    for (Case const& k : cases) {
        NxCampaignTrend c;
        c.setPeriod(k.recorded);
        EXPECT_EQ(c.getPeriodFromRecord(k.displayed), k.expected) << int(k.recorded) << " " << int(k.displayed);
    }
}

TEST(NxCampaignTrendTest, PayloadCountFoldsTheRecordsOfTheFolder)
{
    NxCampaignTrend c;
    c.setPeriod(NxConf::AGGREGATION_200MS);
    c.addTrdFilePath(NxConf::AGGREGATION_200MS, 1, "/d/0s2/0001.trd");
    c.addTrdFilePath(NxConf::AGGREGATION_200MS, 2, "/d/0s2/0002.trd");
    // The pointer leads to the campaign's own list, so the counts written through it are the ones
    // getPayloadCount adds up.
    QVector<NxTrdFileDesc>* files = c.getTrdFileDescList(NxConf::AGGREGATION_200MS);
    ASSERT_NE(files, nullptr);
    (*files)[0].payloadCount = 1000;
    (*files)[1].payloadCount = 501;
    // 1000 + 501 records of 200 ms, five to a second: 1501 / 5 leaves 300 whole seconds, and the
    // odd record is dropped.
    EXPECT_EQ(c.getPayloadCount(NxConf::AGGREGATION_1S), 300u);
    EXPECT_EQ(c.getPayloadCount(NxConf::AGGREGATION_200MS), 1501u);
    EXPECT_EQ(c.getPayloadCount(NxConf::AGGREGATION_60S), 0u) << "no folder";
}

TEST(NxCampaignTrendTest, DataFilesAreFiledByNumberAndFoundByPath)
{
    NxCampaignTrend c;
    // File number n goes to index n - 1. Number 3 therefore makes a list of three with two empty
    // places in front, and number 0 has no place: abcd.trd appears nowhere.
    c.addTrdFilePath(NxConf::AGGREGATION_10S, 3, "/d/10s/0003.trd");
    c.addTrdFilePath(NxConf::AGGREGATION_10S, 0, "/d/10s/abcd.trd");
    c.addTrddFilePath(NxConf::AGGREGATION_10S, "/d/10s/10s.trdd");
    // One folder in use, yet five entries: the list also holds unused ones, such as entry 0 with
    // AGGREGATION_NONE. Looking up an unused period still gives null, as the last check shows.
    ASSERT_EQ(c.getTrendFolderDescList().size(), 5);
    EXPECT_EQ(c.getTrendFolderDescList().at(0).period, NxConf::AGGREGATION_NONE);
    QVector<NxTrdFileDesc>* files = c.getTrdFileDescList(NxConf::AGGREGATION_10S);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->size(), 3);
    EXPECT_TRUE(files->at(0).path.isEmpty());
    EXPECT_TRUE(files->at(1).path.isEmpty());
    // Addresses are compared to prove that the lookup returns the stored entry and not a copy.
    // That holds as long as no file is added after the list was fetched.
    EXPECT_EQ(c.getTrdFileDescFromPath("/d/10s/0003.trd"), &(*files)[2]);
    EXPECT_EQ(c.getTrddFileDescFromTrdPath("/d/10s/0003.trd"), c.getTrddFileDesc(NxConf::AGGREGATION_10S));
    EXPECT_EQ(c.getTrddFileDescFromPath("/d/10s/10s.trdd")->path, "/d/10s/10s.trdd");
    EXPECT_EQ(c.getTrdFileDescFromPath("/d/10s/0003.TRD"), nullptr) << "exact, case-sensitive";
    EXPECT_EQ(c.getTrendFolderDescFromPeriod(NxConf::AGGREGATION_1S), nullptr);
}

TEST(NxCampaignTrendTest, MeasureListOfTheUsedSetUp)
{
    NxConf::NxConfTrend trend;
    // Clears the whole range of types first, so the count below depends only on what is selected
    // here and not on the defaults.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), false);
    const NxConf::NxGlobalType uh(NxConf::GT_U_h);
    trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true);
    trend.setSelectedMeas(uh, true);
    // Harmonics 1 to 9, odd only, give 1, 3, 5, 7 and 9. With Vrms that makes the six measures
    // expected below.
    trend.setFirstHarmonic(uh, 1);
    trend.setLastHarmonic(uh, 9);
    trend.setOddHarmonicsOnly(uh, 1);

    NxCampaignTrend c;
    c.setHarmRatioRef(NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_RMS));
    c.setConfTrend3(trend);
    c.setConfNumber(NxConf::NxTrendNumberType::TREND_3);
    ASSERT_EQ(c.getMeasureCount(), 6);
    EXPECT_EQ(c.getMeasure(0)->type.value(), NxConf::GT_Vrms);
    // The campaign's RMS reference reaches the harmonic measures only; Vrms keeps the fundamental.
    EXPECT_EQ(c.getMeasure(0)->harmRatiosRef.value(), NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
    const char* const suffixes[] = {"01", "03", "05", "07", "09"};
    for (int k = 0; k < 5; ++k) {
        NxMeasureStruct* m = c.getMeasure(k + 1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type.value(), NxConf::GT_U_h);
        EXPECT_TRUE(m->name.endsWith(suffixes[k])) << m->name.toStdString();
        // The index is the position among the selected harmonics, not the harmonic's number:
        // harmonic 09 has index 4.
        EXPECT_EQ(m->harmonicIndex, k);
        EXPECT_EQ(m->harmRatiosRef.value(), NxConf::HARM_RATIOS_REF_RMS);
        EXPECT_EQ(m->max[0], 0.0f);
    }
    EXPECT_EQ(c.getMeasure(6), nullptr);
    EXPECT_EQ(c.getMeasure(-1), nullptr);

    // Built once: a later set-up does not change it; a flush drops it.
    c.setConfNumber(NxConf::NxTrendNumberType::TREND_1);
    EXPECT_EQ(c.getMeasureCount(), 6);
    // After the flush the list is built again, now from set-up 1, which this test never filled in.
    c.flushData();
    EXPECT_NE(c.getMeasureCount(), 6);
}

TEST(NxCampaignTrendTest, HarmonicRangeUpsideDownRefusedAndUnknownSetUpGivesNoMeasure)
{
    NxConf::NxConfTrend trend;
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), false);
    const NxConf::NxGlobalType vh(NxConf::GT_V_h);
    trend.setSelectedMeas(vh, true);
    ASSERT_EQ(trend.setHarmonicRange(vh, 9, 13), 0);
    // An upside-down range never reaches a campaign: the set-up keeps 9..13.
    EXPECT_EQ(trend.setLastHarmonic(vh, 3), 2);
    NxCampaignTrend c;
    c.setConfTrend1(trend);
    // Range 9 to 13 gives 09, 11 and 13, so even harmonics are left out without being asked for.
    // No set-up number is chosen either: set-up 1 is the default.
    ASSERT_EQ(c.getMeasureCount(), 3);
    EXPECT_TRUE(c.getMeasure(0)->name.endsWith(QLatin1String("09")));
    EXPECT_TRUE(c.getMeasure(2)->name.endsWith(QLatin1String("13")));

    NxCampaignTrend unknown;
    // This value names none of the numbered set-ups, so the list stays empty instead of falling
    // back on one of them.
    unknown.setConfNumber(NxConf::NxTrendNumberType::TREND_STARTED);
    EXPECT_EQ(unknown.getMeasureCount(), 0);
    EXPECT_TRUE(unknown.measureVector().isEmpty());
}

TEST(NxCampaignTrendTest, DataFilesCheckDependsOnTheState)
{
    // Gives the main descriptor and one complete 1 s folder, but no stop file. That is enough
    // while recording and too little once stopped.
    auto build = [](NxCampaignTrend& c) {
        c.setPeriod(NxConf::AGGREGATION_1S);
        c.setTredFilePath("/d/T.tred");
        c.addTrddFilePath(NxConf::AGGREGATION_1S, "/d/1s/1s.trdd");
        c.addTrdFilePath(NxConf::AGGREGATION_1S, 1, "/d/1s/0001.trd");
    };
    NxCampaignTrend running;
    build(running);
    running.setState(CampaignInProgress);
    running.checkDataFilesPath();
    EXPECT_EQ(running.getError(), CampaignNoError);

    NxCampaignTrend stopped;
    build(stopped);
    stopped.setState(CampaignStopped);
    stopped.checkDataFilesPath();
    EXPECT_EQ(stopped.getError(), CampaignDataFilesMissing);

    // A folder of another period without its layout descriptor.
    NxCampaignTrend missing;
    build(missing);
    missing.setState(CampaignInProgress);
    // One incomplete folder fails the whole campaign, even while recording and with the 1 s folder
    // in order.
    missing.addTrdFilePath(NxConf::AGGREGATION_3S, 1, "/d/3s/0001.trd");
    missing.checkDataFilesPath();
    EXPECT_EQ(missing.getError(), CampaignDataFilesMissing);

    NxCampaignTrend properties;
    properties.setStartTrsFilePath("/d/T_start.trs");
    properties.checkPropertyFilesPath();
    EXPECT_EQ(properties.getError(), CampaignPropertyFilesMissing);
}
