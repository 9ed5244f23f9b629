/*
 * Tests the channel index enum: its names, which start at value 0, and two conversions into it,
 * from a distribution system to a channel bit mask and from an earth channel to a single index.
 */
#include "ConfigurationEnums/nxchannelindex.h"

#include <gtest/gtest.h>

using namespace NxContainer;

TEST(ChannelIndex, OrderAndNamesFromZero)
{
    // Position is the enum value, so this array needs at least CHANNEL_COUNT entries, in enum
    // order.
    const char* names[] = {"V1", "A1", "U1", "V2", "A2", "U2", "V3", "A3", "U3", "VN", "AN"};
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NxChannelIndex(ChannelIndex(i)).toText(), QLatin1String(names[i]));
        NxChannelIndex parsed(AN);
        ASSERT_TRUE(parsed.fromText(QLatin1String(names[i])));
        EXPECT_EQ(int(parsed.value()), i);
    }
    NxChannelIndex c(U2);
    EXPECT_FALSE(c.fromText(QStringLiteral("v1")));
    EXPECT_FALSE(c.fromText(QString()));
    EXPECT_EQ(c.value(), U2);
    EXPECT_TRUE(NxChannelIndex(ChannelIndex(11)).toText().isNull());
}

TEST(ChannelIndex, DistributionToVoltageChannels)
{
    // The results are masks with bit i for channel i. 73 is 1 + 8 + 64, for V1, V2 and V3; 292 is
    // 4 + 32 + 256, for U1, U2 and U3. Values outside 1 to 8 give 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 4}, {4, 9}, {5, 9}, {6, 292}, {7, 73}, {8, 73}, {9, 0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(NxDistToChannelIndex(NxConf::NxDistributionSystem(NxConf::DistributionSystem(c.first))), c.second);
    }
}

TEST(ChannelIndex, EarthChannel)
{
    const std::pair<int, ChannelIndex> cases[] = {{1, V1}, {2, V2}, {3, V3}, {4, VN}};
    for (auto const& c : cases) {
        ChannelIndex out = AN;
        EXPECT_EQ(NxChannelEarthToChannelIndex(NxConf::NxChannelEarth(NxConf::ChannelEarth(c.first)), out), 0);
        EXPECT_EQ(out, c.second);
    }
    // A refused value returns 1 and leaves the output as it was.
    for (int bad : {0, 5, 6}) {
        ChannelIndex out = A2;
        EXPECT_EQ(NxChannelEarthToChannelIndex(NxConf::NxChannelEarth(NxConf::ChannelEarth(bad)), out), 1);
        EXPECT_EQ(out, A2);
    }
}
