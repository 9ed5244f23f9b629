#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum Channel : int32_t {
    CHANNEL_NONE = 0,
    CHANNEL_L1 = 1,
    CHANNEL_L2 = 2,
    CHANNEL_L3 = 3,
    CHANNEL_N = 4,
    CHANNEL_S = 5,
    CHANNEL_EMPTY = 6
};

// Line, neutral or sum channel; the trailing empty entry stands for none.
class NxChannel : public NxEnumTools<NxChannel, Channel> {
public:
    NxChannel(Channel value = CHANNEL_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

