#pragma once

#include "ConfigurationEnums/nxchannelearth.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenumtools.h"

#include <cstdint>

namespace NxContainer {

// The measurement channels; their names are also their display names.
enum ChannelIndex : uint8_t {
    V1 = 0,
    A1 = 1,
    U1 = 2,
    V2 = 3,
    A2 = 4,
    U2 = 5,
    V3 = 6,
    A3 = 7,
    U3 = 8,
    VN = 9,
    AN = 10,
    CHANNEL_COUNT = 11
};

// Wrapper of a channel; unlike the settings' wrappers its names start at value 0.
class NxChannelIndex : public NxConf::NxEnumTools<NxChannelIndex, ChannelIndex> {
public:
    NxChannelIndex(ChannelIndex value = V1) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    bool fromText(QString const& text, QVariant const& option = QVariant());
};

// Voltage channels of a distribution system, bit n for channel n; 0 outside 1 to 8.
uint16_t NxDistToChannelIndex(NxConf::NxDistributionSystem distribution);

// Channel of an earth voltage; returns 1 and leaves out unchanged for a value without one.
int NxChannelEarthToChannelIndex(NxConf::NxChannelEarth const& earth, ChannelIndex& out);

} // namespace NxContainer
