#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/Snapshot/nxprocessorsnapshot.h"
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlocator.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "Configuration/nxconfiguration.h"

#include <QVariantList>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace NxAcquisition;
using NxConf::NxGlobalType;
namespace Raw = NxFrameRaw;

// Byte i / 4 of the buffer as a float: a value tells where it was read.
template <typename Record> std::vector<unsigned char> snapshotIndexed(float base)
{
    std::vector<unsigned char> b(sizeof(Record));
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
        const float v = base + float(i / 4);
        std::memcpy(b.data() + i, &v, 4);
    }
    return b;
}

float snapshotFloatAt(unsigned char const* data, unsigned offset)
{
    float v;
    std::memcpy(&v, data + offset, 4);
    return v;
}

class NxSnapshotTest : public ::testing::Test {
protected:
    NxSnapshotTest()
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        processor = std::make_unique<NxProcessorSnapshot>(nullptr);
    }
    ~NxSnapshotTest() override
    {
        processor.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void setFrequency(NxConf::NominalFreq f)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(f);
    }
    // The aggregate frames come from behind the aggregation processors, as NxFrameSom (here
    // without a record); the others straight from the root.
    bool take(Raw::NxFrameType type, std::vector<unsigned char>& bytes)
    {
        if (type == Raw::FRAME_1A || type == Raw::FRAME_1B || type == Raw::FRAME_2 || type == Raw::FRAME_3 ||
            type == Raw::FRAME_4) {
            NxFrameSom som(FRAME_SOM_NONE, nullptr, type, bytes.data(), NxFrameSom::nofreeSom, NxFrame::nofree);
            return processor->process(som);
        }
        NxFrame frame(type, bytes.data(), NxFrame::nofree);
        return processor->process(frame);
    }
    QVariant query(NxSnapshotFrame kind, NxConf::GlobalType type, unsigned offset, bool reduced = false)
    {
        snapshotData()->access(ACCESS_LOCK);
        QVariant v = snapshotData()->getFrameData(kind, NxGlobalType(type), offset, reduced);
        snapshotData()->access(ACCESS_UNLOCK);
        return v;
    }
    std::unique_ptr<NxProcessorSnapshot> processor;
};

TEST_F(NxSnapshotTest, StoreIsReachedThroughTheGlobalWhileTheProcessorLives)
{
    ASSERT_NE(snapshotData(), nullptr);
    processor.reset();
    EXPECT_EQ(snapshotData(), nullptr);
}

// A reader holding the store when the processor ends (the acquisition stops while a remote
// answer or a screenshot reads it) keeps it whole until it lets it go; later readers find none.
TEST_F(NxSnapshotTest, AReaderKeepsTheStoreItHoldsPastTheProcessorsEnd)
{
    std::vector<unsigned char> frame = snapshotIndexed<Raw::NxFrameRaw1a>(1);
    ASSERT_TRUE(take(Raw::FRAME_1A, frame));
    const std::shared_ptr<NxSnapshotData> held = snapshotData();
    ASSERT_TRUE(held->access(ACCESS_LOCK));
    processor.reset();
    EXPECT_EQ(snapshotData(), nullptr);
    EXPECT_EQ(held->getFrameData(SNAPSHOT_FRAME_1A, NxGlobalType(NxConf::GT_Arms), 80, false).toFloat(), 21.0f);
    held->access(ACCESS_UNLOCK);
}

TEST_F(NxSnapshotTest, HeldStoreSkipsFramesAndKeepsItsCopy)
{
    std::vector<unsigned char> first = snapshotIndexed<Raw::NxFrameRaw1a>(1);
    ASSERT_TRUE(take(Raw::FRAME_1A, first));
    std::vector<unsigned char> second = snapshotIndexed<Raw::NxFrameRaw1a>(1000);
    ASSERT_TRUE(snapshotData()->access(ACCESS_LOCK));
    // The measurement thread only try-locks: it gives up at once.
    bool taken = true;
    std::thread measurement([&] { taken = take(Raw::FRAME_1A, second); });
    measurement.join();
    EXPECT_FALSE(taken);
    EXPECT_EQ(snapshotData()->getFrameData(SNAPSHOT_FRAME_1A, NxGlobalType(NxConf::GT_Arms), 80, false).toFloat(),
              21.0f);
    snapshotData()->access(ACCESS_UNLOCK);
    EXPECT_TRUE(take(Raw::FRAME_1A, second));
    EXPECT_EQ(query(SNAPSHOT_FRAME_1A, NxConf::GT_Arms, 80).toFloat(), 1020.0f);
}

TEST_F(NxSnapshotTest, UnknownAccessRequestLeavesTheMutexAlone)
{
    EXPECT_TRUE(snapshotData()->access(accessRequest(7)));
    EXPECT_TRUE(snapshotData()->access(ACCESS_TRY_LOCK)); // not taken by request 7
    EXPECT_TRUE(snapshotData()->access(accessRequest(7)));
    bool free = true;
    std::thread other([&] { free = snapshotData()->access(ACCESS_TRY_LOCK); });
    other.join();
    EXPECT_FALSE(free); // request 7 did not release it either
    snapshotData()->access(ACCESS_UNLOCK);
}

TEST_F(NxSnapshotTest, AggregatedRecordIsCopiedWithItsFrame)
{
    std::vector<unsigned char> raw = snapshotIndexed<Raw::NxFrameRaw4>(5);
    std::vector<unsigned char> record = snapshotIndexed<NxFrameValuesFrom3Seconds>(7);
    NxFrameSom som(FRAME_SOM_3_SECONDS, record.data(), Raw::FRAME_4, raw.data(), NxFrameSom::nofreeSom, NxFrame::nofree);
    EXPECT_TRUE(processor->process(som));
    EXPECT_EQ(query(SNAPSHOT_FRAME_4, NxConf::GT_Arms, 400).toFloat(), 105.0f);
    EXPECT_EQ(query(SNAPSHOT_3_SECONDS, NxConf::GT_Arms, 400).toFloat(), 107.0f);
}

TEST_F(NxSnapshotTest, QueriesReturnTheMeasureCount)
{
    setFrequency(NxConf::NOMINAL_FREQ_50HZ);
    std::vector<unsigned char> f1b = snapshotIndexed<Raw::NxFrameRaw1b>(0);
    std::vector<unsigned char> f1a = snapshotIndexed<Raw::NxFrameRaw1a>(0);
    ASSERT_TRUE(take(Raw::FRAME_1B, f1b));
    ASSERT_TRUE(take(Raw::FRAME_1A, f1a));

    const unsigned arms1b = offsetof(Raw::NxFrameRaw1b, Arms);
    const QVariantList half = query(SNAPSHOT_FRAME_1B, NxConf::GT_Arms, arms1b).toList();
    ASSERT_EQ(half.size(), 20);
    EXPECT_EQ(half.first().toFloat(), float(arms1b / 4));
    setFrequency(NxConf::NOMINAL_FREQ_60HZ);
    EXPECT_EQ(query(SNAPSHOT_FRAME_1B, NxConf::GT_Arms, arms1b).toList().size(), 24);

    NxSnapshotFrame copy = SNAPSHOT_COUNT;
    uint32_t offset = 0;
    NxTools::NxTrend::MeasToFrameOffset(NxGlobalType(NxConf::GT_Arms), NxConf::NxChannel(NxConf::CHANNEL_L1),
                                        NxConf::NxPeriod(NxConf::PERIOD_10_12C),
                                        NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 0,
                                        NxConf::NxHarmRatiosRef(), NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W),
                                        &copy, &offset, NxConf::NxHarmonicRapport(), nullptr, nullptr, nullptr);
    ASSERT_EQ(copy, SNAPSHOT_FRAME_1A);
    const QVariant one = query(copy, NxConf::GT_Arms, offset);
    EXPECT_EQ(one.userType(), QMetaType::Float);
    EXPECT_EQ(one.toFloat(), snapshotFloatAt(f1a.data(), offset));

    const QVariantList reduced = query(SNAPSHOT_FRAME_1A, NxConf::GT_A_h, 400, true).toList();
    ASSERT_EQ(reduced.size(), 64);
    EXPECT_EQ(reduced.first().toFloat(), 100.0f);
    EXPECT_EQ(query(SNAPSHOT_FRAME_1A, NxConf::GT_A_h, 400, false).toList().size(), 128);
    EXPECT_EQ(query(SNAPSHOT_FRAME_1A, NxConf::GlobalType(178), 400).toList().size(), 62);
}

TEST_F(NxSnapshotTest, FreshStoreReadsInvalidAndZeroSamples)
{
    setFrequency(NxConf::NOMINAL_FREQ_50HZ);
    EXPECT_TRUE(query(SNAPSHOT_FRAME_1A, NxConf::GT_Arms, 80).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_1B, NxConf::GT_Arms, offsetof(Raw::NxFrameRaw1b, Arms)).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_1A, NxConf::GT_UtcStart, offsetof(Raw::NxFrameRaw1a, UtcStart)).isNull());
    const QVariantList samples = query(SNAPSHOT_FRAME_0A, NxConf::GT_ASamples, 0).toList();
    ASSERT_EQ(samples.size(), 5120);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), QVariant(0.0)), 5120);
}

TEST_F(NxSnapshotTest, NeutralSamplesHaveNoPhaseToPhaseVoltage)
{
    setFrequency(NxConf::NOMINAL_FREQ_60HZ);
    Raw::NxFrameRaw0D neutral;
    for (unsigned n = 0; n < Raw::NxFrameSample::SAMPLES; ++n)
        neutral.A.RawSamples[n] = int16_t(n % 100);
    for (unsigned c = 0; c < Raw::NxFrameSample::CYCLES; ++c)
        neutral.A.ScaleSamples[c] = 0.5f * float(c + 1);
    std::vector<unsigned char> bytes(sizeof neutral);
    std::memcpy(bytes.data(), &neutral, sizeof neutral);
    ASSERT_TRUE(take(Raw::FRAME_0D, bytes));
    EXPECT_TRUE(query(SNAPSHOT_FRAME_0D, NxConf::GT_USamples, 0).isNull());
    const QVariantList an = query(SNAPSHOT_FRAME_0D, NxConf::GT_ASamples, 0).toList();
    ASSERT_EQ(an.size(), 6144);
    EXPECT_DOUBLE_EQ(an[1].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(an[513].toDouble(), 13 * 1.0); // 513 % 100 = 13, second cycle's factor 1.0
    EXPECT_DOUBLE_EQ(an[6143].toDouble(), 43 * 6.0);
}

TEST_F(NxSnapshotTest, OffsetsPastTheCopyAreRefused)
{
    std::vector<unsigned char> f2 = snapshotIndexed<Raw::NxFrameRaw2>(0);
    ASSERT_TRUE(take(Raw::FRAME_2, f2));
    const unsigned size = unsigned(sizeof(Raw::NxFrameRaw2));
    EXPECT_FALSE(query(SNAPSHOT_FRAME_2, NxConf::GT_Arms, size - 4).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_2, NxConf::GT_Arms, size - 3).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_2, NxConf::GT_Arms, 0xFFFFFFFFu).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_2, NxConf::GT_A_h, size - 4 * 127).isNull());
    EXPECT_TRUE(query(SNAPSHOT_FRAME_2, NxConf::GT_UtcStart, size - 4).isNull());
    EXPECT_TRUE(query(SNAPSHOT_NONE, NxConf::GT_Arms, 0).isNull());
    EXPECT_TRUE(query(NxSnapshotFrame(19), NxConf::GT_Arms, 0).isNull());
}

} // namespace
