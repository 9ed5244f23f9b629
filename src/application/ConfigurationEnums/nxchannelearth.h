/*
 * Declares the earth-voltage channel values and the wrapper that converts them to stored or
 * displayed text.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// Each value indexes both tables, so a new one needs an entry at the same position in each.
enum ChannelEarth : int32_t {
    CHANNEL_EARTH_NONE = 0,
    CHANNEL_EARTH_L1E = 1,
    CHANNEL_EARTH_L2E = 2,
    CHANNEL_EARTH_L3E = 3,
    CHANNEL_EARTH_LNE = 4,
    CHANNEL_EARTH_EMPTY = 5
};

// Voltage channel measured against earth.
class NxChannelEarth : public NxEnumTools<NxChannelEarth, ChannelEarth> {
public:
    NxChannelEarth(ChannelEarth value = CHANNEL_EARTH_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

