#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum RatiosConfig : int32_t {
    RATIOS_CONFIG_NONE = 0,
    RATIOS_CONFIG_ALL_1_1 = 1,
    RATIOS_CONFIG_ALL_SAME = 2,
    RATIOS_CONFIG_NEUTRAL_APART = 3,
    RATIOS_CONFIG_EACH = 4
};

// Ratio mode: how the channels of a group share their ratios (no texts).
class NxRatiosConfig : public NxEnumTools<NxRatiosConfig, RatiosConfig> {
public:
    NxRatiosConfig(RatiosConfig value = RatiosConfig(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxRatiosConfig)
