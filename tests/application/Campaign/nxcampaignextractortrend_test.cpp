#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxwatchdogfeed.h"
#include "WriterReaderStorage/Storage/nxstorage.h"
#include "nxsimfpga.h"
#include "nxtestwatchdog.h"
#include "nxtrendcardfixture.h"
#include "tools/Calculate/nxcalculate.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace NxCamp;

namespace {

// 2023-11-05 10:00:00 UTC.
constexpr long long tc_c_extractTen = 1699178400LL;

float extractErrorMarker()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool extractIsErrorMarker(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits == 0xFFFFFFFFu;
}

// An extractor whose steps a test can interrupt: an abort or a queued file once a read is
// outstanding.
class NxTestExtractorTrend : public NxCampaignExtractorTrend {
public:
    explicit NxTestExtractorTrend(unsigned int batchBytes = BATCH_BYTES) : NxCampaignExtractorTrend(batchBytes) {}
    std::function<void()> afterOpen;
    NxReadIterator manageFileOpen(NxFileReader* reader) override
    {
        const NxReadIterator order = NxCampaignExtractorTrend::manageFileOpen(reader);
        if (afterOpen)
            afterOpen();
        return order;
    }
};

class NxCampaignExtractorTrendTest : public NxTest::TrendCardTest {
protected:
    void SetUp() override
    {
        TrendCardTest::SetUp();
        QObject::connect(&extractor, &NxCampaignExtractor::newDataStatus, [this] { ++ends; });
        QObject::connect(&extractor, &NxCampaignExtractor::extractionError, [this] { ++failures; });
    }
    // A campaign of one folder whose layout records the given measures, its data files
    // holding the records given (one vector per file), filed as the reader files them.
    void makeCampaign(NxConf::AggregationPeriod period, std::initializer_list<int> measures,
                      QVector<QVector<QByteArray>> const& files, unsigned payloadSize = 0)
    {
        selectOnly(trend, measures);
        layout.init(&trend, NxFrameRaw::FRAME_7);
        campaign.setPeriod(period);
        campaign.setConfTrend1(trend);
        const QString folder = NxConf::NxAggregationPeriod(period).toText();
        const QString dir = "6103/Trend/2023-11-05_10h00m00+00h00/" + folder + "/";
        const QString trdd = cardFile(dir + folder + ".trdd", json(descriptor(layout, layout.m_sizeFrame)));
        campaign.addTrddFilePath(period, trdd);
        campaign.getTrddFileDesc(period)->json = descriptor(layout, layout.m_sizeFrame);
        for (int k = 0; k < files.size(); ++k) {
            const QString path = cardFile(dir + QStringLiteral("%1.trd").arg(k + 1, 4, 10, QLatin1Char('0')),
                                          dataFile(files[k], payloadSize ? payloadSize : layout.m_sizeFrame, true));
            campaign.addTrdFilePath(period, k + 1, path);
            NxTrdFileDesc& d = (*campaign.getTrdFileDescList(period))[k];
            d.fileSize = static_cast<unsigned long long>(QFileInfo(path).size());
            d.payloadSize = payloadSize ? payloadSize : layout.m_sizeFrame;
            d.payloadCount = unsigned(files[k].size());
            auto timeOf = [&](QByteArray const& r) {
                int at = 0;
                layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &at, 1);
                Nx::NxTimeSpec t;
                std::memcpy(&t, r.constData() + at, sizeof t);
                const auto ns = static_cast<unsigned long long>(t.toNanoSeconds());
                return ns - ns % 200000000ULL;
            };
            if (!files[k].isEmpty()) {
                d.firstTime = timeOf(files[k].first());
                d.lastTime = timeOf(files[k].last());
            }
        }
    }
    NxMeasureStruct measure(int type, unsigned char harmonicIndex = 0,
                            NxConf::HarmRatiosRef reference = NxConf::HARM_RATIOS_REF_FUNDAMENTAL) const
    {
        NxMeasureStruct m;
        m.type = NxConf::NxGlobalType(NxConf::GlobalType(type));
        m.harmonicIndex = harmonicIndex;
        m.harmRatiosRef = NxConf::NxHarmRatiosRef(reference);
        return m;
    }
    bool extract(NxMeasureStruct const& m, long long startNs, unsigned points, NxConf::AggregationPeriod period)
    {
        ends = failures = 0;
        if (!extractor.getTrendData(&campaign, m, static_cast<unsigned long long>(startNs), points, period))
            return false;
        return waitFor([&] { return ends + failures > 0 && extractor.status(false) != NxCampaignExtractor::Extracting; });
    }
    // Records every step from a start, a value per record.
    QVector<QByteArray> records(long long startNs, long long stepNs, int count,
                                std::function<void(QByteArray&, int)> const& set) const
    {
        QVector<QByteArray> out;
        for (int i = 0; i < count; ++i)
            out << record(layout, startNs + i * stepNs, [&](QByteArray& r) { set(r, i); });
        return out;
    }

    NxConf::NxConfTrend trend;
    NxTools::NxTrend::NxFrameTrend layout;
    std::unique_ptr<NxCampaignTrend> owned = std::make_unique<NxCampaignTrend>();
    NxCampaignTrend& campaign = *owned;
    NxTestExtractorTrend extractor;
    int ends = 0;
    int failures = 0;
};

} // namespace

TEST(NxCalculateTest, RatioOfAHarmonicToItsReference)
{
    using NxTools::NxCalculate;
    EXPECT_FLOAT_EQ(NxCalculate::calRatioMeasure(2.3f, 230.0f), 1.0f);
    EXPECT_EQ(NxCalculate::calRatioMeasure(2.3f, 0.0f), 0.0f);
    EXPECT_TRUE(extractIsErrorMarker(NxCalculate::calRatioMeasure(extractErrorMarker(), 230.0f)));
    EXPECT_TRUE(extractIsErrorMarker(NxCalculate::calRatioMeasure(2.3f, extractErrorMarker())));
}

TEST_F(NxCampaignExtractorTrendTest, A200msCampaignShownAt1sFoldsFiveRecordsAPoint)
{
    const long long t0 = tc_c_extractTen * SECOND;
    auto vrms = [&](QByteArray& r, int i) {
        const float v = 220.0f + float(i % 7);
        putFloats(r, layout, NxConf::GT_Vrms, 0, {v, v + 1, v + 2, 1});
        putFloats(r, layout, NxConf::GT_Vrms, 1, {v - 10, v - 9, v - 8, 0});
        putFloats(r, layout, NxConf::GT_Vrms, 3, {v + 10, v + 11, v + 12, 2});
    };
    // Two files: the page runs from the first into the second.
    selectOnly(trend, {NxConf::GT_Vrms});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    const QVector<QByteArray> first = records(t0, 200000000LL, 400, vrms);
    const QVector<QByteArray> second = records(t0 + 400 * 200000000LL, 200000000LL, 400, [&](QByteArray& r, int i) {
        vrms(r, i + 400);
    });
    makeCampaign(NxConf::AGGREGATION_200MS, {NxConf::GT_Vrms}, {first, second});
    const NxTest::BoardWatchdogFeed feed;
    const uint64_t watchdog = NxSim::Fpga::current()->status().watchdogReads;
    ASSERT_TRUE(extract(measure(NxConf::GT_Vrms), t0, 121, NxConf::AGGREGATION_1S));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
    EXPECT_EQ(extractor.pointRatio(), 5u);
    EXPECT_GE(NxSim::Fpga::current()->status().watchdogReads - watchdog, 605u) << "one per record read";
    auto const& data = extractor.data();
    ASSERT_EQ(data.size(), 121);
    for (int p = 0; p < 121; ++p) {
        ASSERT_EQ(data[p].size(), 4);
        ASSERT_EQ(data[p][0].size(), 3);
        float mean = 0, min = std::numeric_limits<float>::max(), max = -min;
        for (int k = 0; k < 5; ++k) {
            const float v = 220.0f + float((5 * p + k) % 7);
            mean += v / 5;
            min = std::min(min, v - 10);
            max = std::max(max, v + 10);
        }
        EXPECT_NEAR(data[p][0][0], mean, 1e-3) << p;
        EXPECT_EQ(data[p][0][1], min) << p;
        EXPECT_EQ(data[p][0][2], max) << p;
        EXPECT_NEAR(data[p][2][0], mean + 2, 1e-3) << p;
    }
}

TEST_F(NxCampaignExtractorTrendTest, StartIsFlooredToTheDisplayedPeriod)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    const QVector<QByteArray> tenSeconds = records(t0, 10 * SECOND, 20, [&](QByteArray& r, int i) {
        putFloats(r, layout, NxConf::GT_Hz, 0, {50.0f + float(i) / 100});
    });
    makeCampaign(NxConf::AGGREGATION_10S, {NxConf::GT_Hz}, {tenSeconds});
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0 + 7 * SECOND, 3, NxConf::AGGREGATION_10S));
    EXPECT_EQ(extractor.startTime(), static_cast<unsigned long long>(t0));
    ASSERT_EQ(extractor.data().size(), 3);
    EXPECT_FLOAT_EQ(extractor.data()[0][0][0], 50.0f);
    EXPECT_FLOAT_EQ(extractor.data()[2][0][0], 50.02f);

    // A start past every file's range: from the first record.
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0 + 3600 * SECOND, 2, NxConf::AGGREGATION_10S));
    EXPECT_EQ(extractor.startTime(), static_cast<unsigned long long>(t0));
    ASSERT_EQ(extractor.data().size(), 2);
    EXPECT_FLOAT_EQ(extractor.data()[0][0][0], 50.0f);
}

TEST_F(NxCampaignExtractorTrendTest, PeakMinusKeepsTheSmallestAndAMarkerWins)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_ApkMinus});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        const float values[] = {3, marker ? extractErrorMarker() : 2, 4, 5, 6};
        makeCampaign(NxConf::AGGREGATION_200MS, {NxConf::GT_ApkMinus},
                     {records(t0, 200000000LL, 5, [&](QByteArray& r, int i) {
                         putFloats(r, layout, NxConf::GT_ApkMinus, 0, {values[i], 1, 1, 1});
                     })});
        ASSERT_TRUE(extract(measure(NxConf::GT_ApkMinus), t0, 1, NxConf::AGGREGATION_1S));
        ASSERT_EQ(extractor.data().size(), 1);
        const float v = extractor.data()[0][0][0];
        if (marker)
            EXPECT_TRUE(extractIsErrorMarker(v)) << v;
        else
            EXPECT_EQ(v, 2.0f);
        EXPECT_EQ(extractor.data()[0][1][0], 1.0f);
    }
}

TEST_F(NxCampaignExtractorTrendTest, HarmonicRankAsAPercentageOfTheFundamental)
{
    const long long t0 = tc_c_extractTen * SECOND;
    const NxConf::NxGlobalType vh(NxConf::GT_V_h);
    selectOnly(trend, {NxConf::GT_V_h});
    trend.setFirstHarmonic(vh, 1);
    trend.setLastHarmonic(vh, 3);
    trend.setOddHarmonicsOnly(vh, 0);
    layout.init(&trend, NxFrameRaw::FRAME_7);
    const unsigned char ranks = layout.getSizeHarmonic(vh, nullptr);
    ASSERT_EQ(ranks, 3);
    for (float fundamental : {230.0f, 0.0f}) {
        SCOPED_TRACE(fundamental);
        makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_V_h}, {records(t0, SECOND, 2, [&](QByteArray& r, int) {
                         // Rank 2 (index 1) of each channel: 2.3 V on V1, 4.6 V on V2.
                         int at = 0;
                         layout.getOffset(vh, &at, 0);
                         const float v1 = 2.3f, v2 = 4.6f;
                         std::memcpy(r.data() + at + 4 * 1, &v1, 4);
                         std::memcpy(r.data() + at + 4 * (1 + ranks), &v2, 4);
                         putFloats(r, layout, NxConf::GT_V_h, 1, {fundamental, fundamental, fundamental, fundamental});
                         putFloats(r, layout, NxConf::GT_V_h, 2, {1000, 1000, 1000, 1000});
                     })});
        ASSERT_TRUE(extract(measure(NxConf::GT_V_h, 1), t0, 2, NxConf::AGGREGATION_1S));
        ASSERT_EQ(extractor.data().size(), 2);
        EXPECT_NEAR(extractor.data()[0][0][0], fundamental != 0 ? 1.0f : 0.0f, 1e-5);
        EXPECT_NEAR(extractor.data()[1][1][0], fundamental != 0 ? 2.0f : 0.0f, 1e-5);
        // Against the RMS value instead.
        ASSERT_TRUE(extract(measure(NxConf::GT_V_h, 1, NxConf::HARM_RATIOS_REF_RMS), t0, 1, NxConf::AGGREGATION_1S));
        EXPECT_NEAR(extractor.data()[0][0][0], 0.23f, 1e-5);
    }
}

TEST_F(NxCampaignExtractorTrendTest, AMeasureTheTableDoesNotFoldFailsTheFirstFile)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {52});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {52}, {records(t0, SECOND, 3, [](QByteArray&, int) {}),
                                                 records(t0 + 3 * SECOND, SECOND, 3, [](QByteArray&, int) {})});
    ASSERT_TRUE(extract(measure(52), t0, 6, NxConf::AGGREGATION_1S));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::EndedInError);
    EXPECT_EQ(campaign.getError(), CampaignFileError);
    EXPECT_TRUE(extractor.data().isEmpty());
    // Refused until the owner resets the status.
    EXPECT_FALSE(extractor.getTrendData(&campaign, measure(52), t0, 6, NxConf::AGGREGATION_1S));
    extractor.addFileReader(campaign.getTrdFileDescList(NxConf::AGGREGATION_1S)->at(0).path);
    QCoreApplication::processEvents();
    EXPECT_EQ(failures + ends, 1) << "nothing was queued";
    EXPECT_EQ(extractor.status(true), NxCampaignExtractor::EndedInError);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
}

TEST_F(NxCampaignExtractorTrendTest, ARecordShorterThanItsLayoutFailsWithoutReadingPastIt)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Vrms});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    int maxAt = 0;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Vrms), &maxAt, 3));
    // The header's records end inside the maxima: their last float would lie past the record.
    const unsigned shortSize = unsigned(maxAt + 12);
    QVector<QByteArray> shortRecords;
    for (QByteArray r : records(t0, SECOND, 2, [](QByteArray&, int) {}))
        shortRecords << r.left(int(shortSize));
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Vrms}, {shortRecords}, shortSize);
    ASSERT_TRUE(extract(measure(NxConf::GT_Vrms), t0, 2, NxConf::AGGREGATION_1S));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(campaign.getError(), CampaignFileError);
}

TEST_F(NxCampaignExtractorTrendTest, AnAbortWhileAReadIsOutstandingEndsInError)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {records(t0, SECOND, 10, [](QByteArray&, int) {})});
    // The first record's read is queued when the abort comes.
    extractor.afterOpen = [&] { extractor.abortExtraction(); };
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0, 10, NxConf::AGGREGATION_1S));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::EndedInError);
    EXPECT_TRUE(extractor.data().isEmpty());
}

TEST_F(NxCampaignExtractorTrendTest, NothingToReadEndsAtOnce)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {records(t0, SECOND, 3, [](QByteArray&, int) {})});
    ends = failures = 0;
    EXPECT_TRUE(extractor.getTrendData(&campaign, measure(NxConf::GT_Hz), t0, 0, NxConf::AGGREGATION_1S));
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 1) << "no point was made";

    // No folder of the recorded period: a stopped campaign hears of it, a running one not.
    ends = failures = 0;
    campaign.setState(CampaignStopped);
    EXPECT_FALSE(extractor.getTrendData(&campaign, measure(NxConf::GT_Hz), t0, 5, NxConf::AGGREGATION_60S));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(campaign.getError(), CampaignContentError);
    ends = failures = 0;
    campaign.setState(CampaignInProgress);
    EXPECT_FALSE(extractor.getTrendData(&campaign, measure(NxConf::GT_Hz), t0, 5, NxConf::AGGREGATION_60S));
    EXPECT_EQ(failures + ends, 0);
    EXPECT_FALSE(extractor.getTrendData(&campaign, measure(NxConf::GT_Hz), t0, 5, NxConf::AGGREGATION_NONE));
    EXPECT_FALSE(extractor.getTrendData(nullptr, measure(NxConf::GT_Hz), t0, 5, NxConf::AGGREGATION_1S));
}

TEST_F(NxCampaignExtractorTrendTest, AFileNumberNeverMetIsLeftOutOfThePlan)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz},
                 {records(t0, SECOND, 2, [&](QByteArray& r, int) { putFloats(r, layout, NxConf::GT_Hz, 0, {50}); }),
                  records(t0 + 2 * SECOND, SECOND, 2,
                          [&](QByteArray& r, int) { putFloats(r, layout, NxConf::GT_Hz, 0, {51}); })});
    // File 3 exists, file 2 was never filed.
    QVector<NxTrdFileDesc>& files = *campaign.getTrdFileDescList(NxConf::AGGREGATION_1S);
    files.append(files[1]);
    files[1] = NxTrdFileDesc();
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0, 4, NxConf::AGGREGATION_1S));
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(extractor.data().size(), 4);
    EXPECT_FLOAT_EQ(extractor.data()[3][0][0], 51.0f);
}

TEST_F(NxCampaignExtractorTrendTest, AFileQueuedDuringAnExtractionIsRefused)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {records(t0, SECOND, 10, [&](QByteArray& r, int) {
                     putFloats(r, layout, NxConf::GT_Hz, 0, {50});
                 })});
    // Queued again, the file would be read a second time and make three more points.
    extractor.afterOpen = [&] {
        ASSERT_EQ(extractor.status(false), NxCampaignExtractor::Extracting);
        extractor.addFileReader(campaign.getTrdFileDescList(NxConf::AGGREGATION_1S)->at(0).path);
    };
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0, 3, NxConf::AGGREGATION_1S));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(extractor.data().size(), 3);
}

TEST_F(NxCampaignExtractorTrendTest, ACampaignDroppedDuringAnExtractionEndsItInError)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {records(t0, SECOND, 10, [](QByteArray&, int) {})});
    // As the reader does when the campaign's folder is removed under the record screens.
    extractor.afterOpen = [&] { owned.reset(); };
    ASSERT_TRUE(extract(measure(NxConf::GT_Hz), t0, 10, NxConf::AGGREGATION_1S));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(extractor.data().isEmpty());
}

TEST_F(NxCampaignExtractorTrendTest, AnExtractorDestroyedDuringAReadLetsTheReadEnd)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {records(t0, SECOND, 50, [](QByteArray&, int) {})});
    auto doomed = std::make_unique<NxTestExtractorTrend>();
    bool reading = false;
    doomed->afterOpen = [&] { reading = true; };
    ASSERT_TRUE(doomed->getTrendData(&campaign, measure(NxConf::GT_Hz), static_cast<unsigned long long>(t0), 50,
                                     NxConf::AGGREGATION_1S));
    ASSERT_TRUE(waitFor([&] { return reading; }));
    doomed.reset();
    // The file readers go first; the storage thread then finishes the read and the close
    // (the sanitizer build sees any write into a freed buffer). The file opens for another
    // reader once the storage thread has closed it: a page of it can be read then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waitFor([&] {
        extractor.status(true);
        return extract(measure(NxConf::GT_Hz), t0, 2, NxConf::AGGREGATION_1S) && ends == 1 && failures == 0;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

int l_g_extractFeeds = 0;
void extractCountFeed()
{
    ++l_g_extractFeeds;
}
void extractNoChunkFeed() {}

// What an extraction leaves: its signals, status, the campaign's error and the points bit
// for bit (markers are NaN patterns).
struct ExtractOutcome {
    int ends = 0;
    int failures = 0;
    int status = 0;
    int error = 0;
    QVector<QVector<QVector<float>>> data;
    bool operator==(ExtractOutcome const& o) const
    {
        if (ends != o.ends || failures != o.failures || status != o.status || error != o.error ||
            data.size() != o.data.size())
            return false;
        for (int p = 0; p < data.size(); ++p) {
            if (data[p].size() != o.data[p].size())
                return false;
            for (int c = 0; c < data[p].size(); ++c)
                if (data[p][c].size() != o.data[p][c].size() ||
                    std::memcmp(data[p][c].constData(), o.data[p][c].constData(),
                                sizeof(float) * size_t(data[p][c].size())) != 0)
                    return false;
        }
        return true;
    }
};

// One campaign of the table a test, each on a card of its own.
class NxCampaignExtractorTrendBatchTest : public NxCampaignExtractorTrendTest,
                                          public testing::WithParamInterface<int> {};

} // namespace

// Reads of many records give the page that one read per record gives, on a table of
// campaigns, whatever the bound of a read.
TEST_P(NxCampaignExtractorTrendBatchTest, BatchedReadsGiveThePageOfOneReadPerRecord)
{
    const long long t0 = tc_c_extractTen * SECOND;
    struct Case {
        char const* what;
        std::function<void()> lay; // lays the campaign out
        int type;
        unsigned char harmonic;
        NxConf::HarmRatiosRef reference;
        long long start;
        unsigned points;
        NxConf::AggregationPeriod period;
        bool abortAtOpen;
    };
    auto rmsAt200ms = [&] {
        selectOnly(trend, {NxConf::GT_Vrms});
        layout.init(&trend, NxFrameRaw::FRAME_7);
        auto vrms = [&](QByteArray& r, int i) {
            const float v = 220.0f + float(i % 7) + float(i) / 1000;
            putFloats(r, layout, NxConf::GT_Vrms, 0, {v, v + 1, v + 2, 1});
            putFloats(r, layout, NxConf::GT_Vrms, 1, {v - 10, v - 9, v - 8, 0});
            putFloats(r, layout, NxConf::GT_Vrms, 3, {v + 10, v + 11, v + 12, 2});
        };
        makeCampaign(NxConf::AGGREGATION_200MS, {NxConf::GT_Vrms},
                     {records(t0, 200000000LL, 333, vrms), records(t0 + 333 * 200000000LL, 200000000LL, 400,
                                                                   [&](QByteArray& r, int i) { vrms(r, i + 333); })});
    };
    auto hzAt10s = [&] {
        selectOnly(trend, {NxConf::GT_Hz});
        layout.init(&trend, NxFrameRaw::FRAME_7);
        makeCampaign(NxConf::AGGREGATION_10S, {NxConf::GT_Hz}, {records(t0, 10 * SECOND, 40, [&](QByteArray& r, int i) {
                         putFloats(r, layout, NxConf::GT_Hz, 0,
                                   {i == 17 ? extractErrorMarker() : 50.0f + float(i) / 100});
                     })});
    };
    auto peaks = [&] {
        selectOnly(trend, {NxConf::GT_ApkMinus, NxConf::GT_VpkPlus});
        layout.init(&trend, NxFrameRaw::FRAME_7);
        makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_ApkMinus, NxConf::GT_VpkPlus},
                     {records(t0, SECOND, 90, [&](QByteArray& r, int i) {
                         const float v = float((i * 37) % 23) - 11;
                         putFloats(r, layout, NxConf::GT_ApkMinus, 0, {v, i == 44 ? extractErrorMarker() : v, 1, 2});
                         putFloats(r, layout, NxConf::GT_VpkPlus, 0, {-v, v, 3, 4});
                     })});
    };
    auto harmonics = [&] {
        const NxConf::NxGlobalType vh(NxConf::GT_V_h);
        selectOnly(trend, {NxConf::GT_V_h});
        trend.setFirstHarmonic(vh, 1);
        trend.setLastHarmonic(vh, 3);
        trend.setOddHarmonicsOnly(vh, 0);
        layout.init(&trend, NxFrameRaw::FRAME_7);
        makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_V_h}, {records(t0, SECOND, 50, [&](QByteArray& r, int i) {
                         int at = 0;
                         layout.getOffset(vh, &at, 0);
                         const float v1 = 2.3f + float(i) / 10, v2 = 4.6f;
                         std::memcpy(r.data() + at + 4 * 1, &v1, 4);
                         std::memcpy(r.data() + at + 4 * (1 + 3), &v2, 4);
                         const float f = i % 9 == 0 ? 0.0f : 230.0f;
                         putFloats(r, layout, NxConf::GT_V_h, 1, {f, f, f, f});
                         putFloats(r, layout, NxConf::GT_V_h, 2, {1000, 1000, 1000, 1000});
                     })});
    };
    auto unfoldable = [&] {
        selectOnly(trend, {52});
        layout.init(&trend, NxFrameRaw::FRAME_7);
        makeCampaign(NxConf::AGGREGATION_1S, {52}, {records(t0, SECOND, 30, [](QByteArray&, int) {})});
    };
    // The walk saw more records than the file holds now: the file shrank to 20 and a half.
    auto shrunk = [&] {
        hzAt10s();
        NxTrdFileDesc const& d = campaign.getTrdFileDescList(NxConf::AGGREGATION_10S)->at(0);
        QFile f(d.path);
        ASSERT_TRUE(f.resize(qint64(16 + d.payloadSize * 20 + d.payloadSize / 2)));
    };
    // The walk's size is the file's, cut in the middle of a record.
    auto cut = [&] {
        shrunk();
        NxTrdFileDesc& d = (*campaign.getTrdFileDescList(NxConf::AGGREGATION_10S))[0];
        d.fileSize = static_cast<unsigned long long>(QFileInfo(d.path).size());
    };
    using R = NxConf::HarmRatiosRef;
    const R fund = NxConf::HARM_RATIOS_REF_FUNDAMENTAL;
    const Case cases[] = {
        {"rms 200 ms at 1 s over two files", rmsAt200ms, NxConf::GT_Vrms, 0, fund, t0 + 7 * SECOND, 121,
         NxConf::AGGREGATION_1S, false},
        {"rms 200 ms at 10 s", rmsAt200ms, NxConf::GT_Vrms, 0, fund, t0, 12, NxConf::AGGREGATION_10S, false},
        {"hz at 10 s from a floored start", hzAt10s, NxConf::GT_Hz, 0, fund, t0 + 27 * SECOND, 30,
         NxConf::AGGREGATION_10S, false},
        {"hz at 1 min", hzAt10s, NxConf::GT_Hz, 0, fund, t0, 6, NxConf::AGGREGATION_60S, false},
        {"peak minus with a marker", peaks, NxConf::GT_ApkMinus, 0, fund, t0, 18, NxConf::AGGREGATION_5S, false},
        {"peak plus", peaks, NxConf::GT_VpkPlus, 0, fund, t0, 9, NxConf::AGGREGATION_10S, false},
        {"harmonic of the fundamental", harmonics, NxConf::GT_V_h, 1, fund, t0, 10, NxConf::AGGREGATION_5S, false},
        {"harmonic of the rms", harmonics, NxConf::GT_V_h, 1, NxConf::HARM_RATIOS_REF_RMS, t0, 50,
         NxConf::AGGREGATION_1S, false},
        {"a measure the table does not fold", unfoldable, 52, 0, fund, t0, 30, NxConf::AGGREGATION_1S, false},
        {"an abort", rmsAt200ms, NxConf::GT_Vrms, 0, fund, t0, 121, NxConf::AGGREGATION_1S, true},
        {"an empty plan", hzAt10s, NxConf::GT_Hz, 0, fund, t0, 0, NxConf::AGGREGATION_10S, false},
        {"a file that shrank since the walk", shrunk, NxConf::GT_Hz, 0, fund, t0, 40, NxConf::AGGREGATION_10S, false},
        {"a file cut in a record", cut, NxConf::GT_Hz, 0, fund, t0, 40, NxConf::AGGREGATION_10S, false},
    };
    ASSERT_LT(GetParam(), int(sizeof cases / sizeof cases[0]));
    {
        Case const& k = cases[GetParam()];
        SCOPED_TRACE(k.what);
        campaign.setState(CampaignStopped);
        k.lay();
        const unsigned payload =
            campaign.getTrdFileDescList(campaign.getPeriodFromRecord(k.period)) ? layout.m_sizeFrame : 0;
        ExtractOutcome outcomes[3];
        const unsigned bounds[3] = {0, 3 * payload, NxCampaignExtractorTrend::BATCH_BYTES};
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(bounds[b]);
            campaign.setError(CampaignNoError);
            NxTestExtractorTrend e(bounds[b]);
            ExtractOutcome& o = outcomes[b];
            QObject::connect(&e, &NxCampaignExtractor::newDataStatus, [&] { ++o.ends; });
            QObject::connect(&e, &NxCampaignExtractor::extractionError, [&] { ++o.failures; });
            if (k.abortAtOpen)
                e.afterOpen = [&] { e.abortExtraction(); };
            if (e.getTrendData(&campaign, measure(k.type, k.harmonic, k.reference),
                               static_cast<unsigned long long>(k.start), k.points, k.period)) {
                ASSERT_TRUE(waitFor(
                    [&] { return o.ends + o.failures > 0 && e.status(false) != NxCampaignExtractor::Extracting; }));
            }
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            o.status = e.status(false);
            o.error = campaign.getError();
            o.data = e.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(outcomes[0].ends + outcomes[0].failures > 0, true);
        EXPECT_TRUE(outcomes[1] == outcomes[0])
            << outcomes[1].data.size() << " points against " << outcomes[0].data.size();
        EXPECT_TRUE(outcomes[2] == outcomes[0])
            << outcomes[2].data.size() << " points against " << outcomes[0].data.size();
    }
}
INSTANTIATE_TEST_SUITE_P(Campaigns, NxCampaignExtractorTrendBatchTest, testing::Range(0, 13));

// Every record read feeds the watchdog once, however many a read brings.
TEST_F(NxCampaignExtractorTrendTest, TheWatchdogIsFedOncePerRecord)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    makeCampaign(NxConf::AGGREGATION_200MS, {NxConf::GT_Hz},
                 {records(t0, 200000000LL, 500, [](QByteArray&, int) {}),
                  records(t0 + 500 * 200000000LL, 200000000LL, 500, [](QByteArray&, int) {})});
    // The storage thread's own feeds between the chunks of a read are not counted here.
    NxWriterReaderStorage::NxStorage::setChunkHook(&extractNoChunkFeed);
    Nx::NxWatchdogFeed::install(&extractCountFeed);
    for (unsigned bound : {0u, 7 * layout.m_sizeFrame, NxCampaignExtractorTrend::BATCH_BYTES}) {
        SCOPED_TRACE(bound);
        NxCampaignExtractorTrend e(bound);
        bool ended = false;
        QObject::connect(&e, &NxCampaignExtractor::newDataStatus, [&] { ended = true; });
        l_g_extractFeeds = 0;
        ASSERT_TRUE(e.getTrendData(&campaign, measure(NxConf::GT_Hz), static_cast<unsigned long long>(t0 + 60 * SECOND),
                                   121, NxConf::AGGREGATION_1S));
        ASSERT_TRUE(waitFor([&] { return ended; }));
        EXPECT_EQ(e.data().size(), 121);
        EXPECT_EQ(l_g_extractFeeds, 605);
    }
    Nx::NxWatchdogFeed::install(nullptr);
    NxWriterReaderStorage::NxStorage::setChunkHook(nullptr);
}

// A record damaged on the card (the footer's CRC no longer holds) in the middle of a read
// is judged as when it was read alone: its values are folded as they are, and the records
// around it show.
TEST_F(NxCampaignExtractorTrendTest, ADamagedRecordInsideABatchIsJudgedAlone)
{
    const long long t0 = tc_c_extractTen * SECOND;
    selectOnly(trend, {NxConf::GT_Hz});
    layout.init(&trend, NxFrameRaw::FRAME_7);
    QVector<QByteArray> list = records(t0, SECOND, 40, [&](QByteArray& r, int i) {
        putFloats(r, layout, NxConf::GT_Hz, 0, {50.0f + float(i) / 100});
    });
    makeCampaign(NxConf::AGGREGATION_1S, {NxConf::GT_Hz}, {list});
    int hzAt = 0;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Hz), &hzAt, 0));
    {
        NxTrdFileDesc const& d = campaign.getTrdFileDescList(NxConf::AGGREGATION_1S)->at(0);
        QFile f(d.path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(16 + 21 * qint64(d.payloadSize) + hzAt);
        const float damaged = 1234.5f;
        f.write(reinterpret_cast<char const*>(&damaged), sizeof damaged);
    }
    ExtractOutcome outcomes[2];
    const unsigned bounds[2] = {0, 10 * layout.m_sizeFrame};
    for (int b = 0; b < 2; ++b) {
        NxCampaignExtractorTrend e(bounds[b]);
        QObject::connect(&e, &NxCampaignExtractor::newDataStatus, [&] { ++outcomes[b].ends; });
        QObject::connect(&e, &NxCampaignExtractor::extractionError, [&] { ++outcomes[b].failures; });
        ASSERT_TRUE(e.getTrendData(&campaign, measure(NxConf::GT_Hz), static_cast<unsigned long long>(t0), 40,
                                   NxConf::AGGREGATION_1S));
        ASSERT_TRUE(waitFor([&] { return outcomes[b].ends > 0; }));
        outcomes[b].data = e.data();
    }
    EXPECT_TRUE(outcomes[1] == outcomes[0]);
    ASSERT_EQ(outcomes[1].data.size(), 40);
    EXPECT_EQ(outcomes[1].failures, 0);
    EXPECT_FLOAT_EQ(outcomes[1].data[21][0][0], 1234.5f);
    EXPECT_FLOAT_EQ(outcomes[1].data[20][0][0], 50.20f);
    EXPECT_FLOAT_EQ(outcomes[1].data[22][0][0], 50.22f);
    EXPECT_FLOAT_EQ(outcomes[1].data[29][0][0], 50.29f) << "the read after it";
}
