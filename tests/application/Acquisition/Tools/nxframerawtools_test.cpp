#include "Acquisition/Tools/nxframerawtools.h"

#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "ConfigurationEnums/nxchannelindex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace NxFrameRawToolsTestCases {

using NxAcquisition::NxFrame;
using NxTools::NxFrameRawTools;

NxFrame zeroFrame(NxFrameRaw::NxFrameType type, std::size_t size)
{
    return NxFrame(type, new unsigned char[size](), [](void* p) { delete[] static_cast<unsigned char*>(p); });
}

void putStamp(NxFrame& frame, int at, unsigned s, unsigned ns)
{
    const Nx::NxTimeSpec t{s, ns};
    std::memcpy(static_cast<unsigned char*>(frame.data()) + at, &t, sizeof t);
}

TEST(NxFrameRawToolsTest, FlagWordsFollowTheDistributionSystem)
{
    using namespace NxContainer;
    struct Case {
        NxConf::DistributionSystem system;
        ChannelIndex channel;
        unsigned expected;
    };
    // V1 1, V2 2, V3 4, U1 8, U2 16, U3 32 before the call; A words 0x100.
    const Case cases[] = {
        {NxConf::DISTRIBUTION_1P_2W, A1, 1},       {NxConf::DISTRIBUTION_SPLIT_2W, A1, 8},
        {NxConf::DISTRIBUTION_SPLIT_3W, U1, 3},    {NxConf::DISTRIBUTION_SPLIT_4W, A2, 2},
        {NxConf::DISTRIBUTION_3P_3W, A1, 8 | 32},  {NxConf::DISTRIBUTION_3P_3W, A2, 8 | 16},
        {NxConf::DISTRIBUTION_3P_3W, A3, 16 | 32}, {NxConf::DISTRIBUTION_3P_3W, V1, 1},
        {NxConf::DISTRIBUTION_3P_4W, U3, 1 | 4},   {NxConf::DISTRIBUTION_3P_5W, A3, 4},
        {NxConf::DISTRIBUTION_NONE, A1, 0x100},
    };
    for (Case const& c : cases) {
        NxFrame frame = zeroFrame(NxFrameRaw::FRAME_2, 464);
        NxFrameRawTools::FlagArray* flags = nullptr;
        ASSERT_TRUE(NxFrameRawTools::getflagArrayFrame(frame, &flags));
        ASSERT_EQ(static_cast<void*>(flags), static_cast<unsigned char*>(frame.data()) + 16);
        *flags = {};
        (*flags)[V1] = 1;
        (*flags)[V2] = 2;
        (*flags)[V3] = 4;
        (*flags)[U1] = 8;
        (*flags)[U2] = 16;
        (*flags)[U3] = 32;
        (*flags)[A1] = (*flags)[A2] = (*flags)[A3] = 0x100;
        NxFrameRawTools::transfertFlagAccordDist(NxConf::NxDistributionSystem(c.system), frame);
        EXPECT_EQ((*flags)[c.channel], c.expected) << c.system << " " << int(c.channel);
    }
    NxFrame sample = zeroFrame(NxFrameRaw::FRAME_0A, 64);
    NxFrameRawTools::FlagArray* untouched = nullptr;
    EXPECT_FALSE(NxFrameRawTools::getflagArrayFrame(sample, &untouched));
    EXPECT_EQ(untouched, nullptr);
    NxFrameRawTools::transfertFlagAccordDist(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), sample);
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(sample.data()),
                                         static_cast<unsigned char*>(sample.data()) + 64),
              std::vector<unsigned char>(64, 0));

    NxFrameRawTools::FlagArray merged{};
    EXPECT_TRUE(NxFrameRawTools::testFlagNull(merged));
    NxFrameRawTools::FlagArray more{};
    more[10] = 0x80;
    merged[10] = 1;
    NxFrameRawTools::mergedFlag(more, merged);
    EXPECT_EQ(merged[10], 0x81u);
    EXPECT_FALSE(NxFrameRawTools::testFlagNull(merged));
}

TEST(NxFrameRawToolsTest, TwoHourBoundaryOnlyJustAfterIt)
{
    EXPECT_TRUE(NxFrameRawTools::testTimeRound2h(Nx::NxAdvancedTimeSpec(7200, 0, 0)));
    EXPECT_FALSE(NxFrameRawTools::testTimeRound2h(Nx::NxAdvancedTimeSpec(7199, 999999999, 51000)));
    EXPECT_TRUE(NxFrameRawTools::testTimeRound2h(Nx::NxAdvancedTimeSpec(14400, 51000, 51000)));
    EXPECT_FALSE(NxFrameRawTools::testTimeRound2h(Nx::NxAdvancedTimeSpec(14400, 51001, 51000)));
}

TEST(NxFrameRawToolsTest, StampsAndNumberOfEveryFrameKind)
{
    Nx::NxAdvancedTimeSpec start(5, 0), end(6, 0);
    unsigned short number = 7;
    NxFrame sample = zeroFrame(NxFrameRaw::FRAME_0A, 64);
    EXPECT_FALSE(NxFrameRawTools::getTimeStampAndNumFrame(sample, start, end, number));
    EXPECT_EQ(start.seconds, 5u);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(start.getToleranceNs(), 51000);

    NxFrame tenSeconds = zeroFrame(NxFrameRaw::FRAME_10S, 112);
    putStamp(tenSeconds, 84, 100, 1);
    putStamp(tenSeconds, 92, 110, 2);
    const unsigned short frameNumber = 513;
    std::memcpy(static_cast<unsigned char*>(tenSeconds.data()) + 2, &frameNumber, 2);
    ASSERT_TRUE(NxFrameRawTools::getTimeStampAndNumFrame(tenSeconds, start, end, number));
    EXPECT_EQ(start.getToleranceNs(), 25000000);
    EXPECT_EQ(end.getToleranceNs(), 25000000);
    EXPECT_EQ(start.seconds, 100u);
    EXPECT_EQ(end.nanoseconds, 2u);
    EXPECT_EQ(number, 513);

    NxFrame halfCycle = zeroFrame(NxFrameRaw::FRAME_1B, 5680);
    putStamp(halfCycle, 5660, 42, 0);
    ASSERT_TRUE(NxFrameRawTools::getTimeStampAndNumFrame(halfCycle, start, end, number));
    EXPECT_EQ(end.seconds, 42u);
    EXPECT_EQ(end.getToleranceNs(), 29166666);

    // A trend frame: the class-A stamps of the default record, after the 8 bytes before it.
    NxConf::NxConfTrend configuration;
    NxTools::NxTrend::NxFrameTrend layout;
    layout.init(&configuration, NxFrameRaw::FRAME_7);
    int classA = 0, classAEnd = 0;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &classA, 2));
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &classAEnd, 3));
    NxFrame trend = zeroFrame(NxFrameRaw::FRAME_7, 8 + layout.m_sizeFrame);
    putStamp(trend, 8 + classA, 3000, 0);
    putStamp(trend, 8 + classAEnd, 3600, 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(NxFrameRawTools::getTimeStampAndNumFrame(trend, start, end, number));
        EXPECT_EQ(start.seconds, 3000u);
        EXPECT_EQ(end.seconds, 3600u);
        EXPECT_EQ(start.getToleranceNs(), 51000);
    }

    NxFrame surge = zeroFrame(NxFrameRaw::FRAME_14, 472);
    EXPECT_FALSE(NxFrameRawTools::getTimeStampAndNumFrame(surge, start, end, number));
    EXPECT_EQ(start.getToleranceNs(), 25000000);
}

} // namespace NxFrameRawToolsTestCases
