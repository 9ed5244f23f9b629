#include "nxcontsig.h"
#include "nxcontwavermsthdcf.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

TEST(NxContWave, NewContainerAndGuardedFlags)
{
    NxTest::LogLines lines("NxContWave");
    auto c = std::make_unique<NxContWaveRmsThdCf>();
    NxContWave& wave = *c;
    EXPECT_EQ(wave.dataStatus(), 0);
    EXPECT_TRUE(wave.getTimestamp() == Nx::DEFAULT_TIME);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        EXPECT_EQ(wave.flag(ChannelIndex(ch)), 0xFFFF);
    wave.setFlag(U3, 4);
    EXPECT_EQ(wave.flag(U3), 4);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 0);
    wave.setFlag(ChannelIndex(11), 5);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 1);
    EXPECT_EQ(wave.flag(ChannelIndex(11)), 0xFFFF);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 2);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        EXPECT_EQ(wave.flag(ChannelIndex(ch)), ch == U3 ? 4 : 0xFFFF);
}
