/*
 * Names the measurement channels and maps two settings onto them. A distribution system becomes a
 * bit mask of voltage channels, while an earth voltage becomes one channel, handed back through a
 * reference beside a status code.
 */
#include "ConfigurationEnums/nxchannelindex.h"

namespace NxContainer {

namespace {

const char* const tc_c_channelNames[] = {"V1", "A1", "U1", "V2", "A2", "U2", "V3", "A3", "U3", "VN", "AN"};
// Takes its length from CHANNEL_COUNT, so the names must match ChannelIndex in number and order.
const NxConf::NxTextTable tc_c_channelTable{tc_c_channelNames, CHANNEL_COUNT};

constexpr uint16_t bit(ChannelIndex c)
{
    return uint16_t(1u << c);
}

} // namespace

NxConf::NxTextTable const* NxChannelIndex::textTable()
{
    return &tc_c_channelTable;
}

// Starts at 0 because V1 is a real name there; the inherited search from 1 would skip it.
bool NxChannelIndex::fromText(QString const& text, QVariant const& option)
{
    Q_UNUSED(option)
    return parseFrom(0, text);
}

uint16_t NxDistToChannelIndex(NxConf::NxDistributionSystem distribution)
{
    switch (distribution.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_1P_3W:
        return bit(V1);
    case NxConf::DISTRIBUTION_SPLIT_2W:
        return bit(U1);
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        return bit(V1) | bit(V2);
    case NxConf::DISTRIBUTION_3P_3W:
        // Bits 2, 5 and 8 give 0x04 | 0x20 | 0x100 = 0x124, too wide for eight bits.
        return bit(U1) | bit(U2) | bit(U3);
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        return bit(V1) | bit(V2) | bit(V3);
    default:
        return 0;
    }
}

int NxChannelEarthToChannelIndex(NxConf::NxChannelEarth const& earth, ChannelIndex& out)
{
    switch (earth.value()) {
    case NxConf::CHANNEL_EARTH_L1E:
        out = V1;
        return 0;
    case NxConf::CHANNEL_EARTH_L2E:
        out = V2;
        return 0;
    case NxConf::CHANNEL_EARTH_L3E:
        out = V3;
        return 0;
    case NxConf::CHANNEL_EARTH_LNE:
        out = VN;
        return 0;
    default:
        return 1;
    }
}

} // namespace NxContainer
