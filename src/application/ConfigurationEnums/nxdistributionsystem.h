#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum DistributionSystem : int32_t {
    DISTRIBUTION_NONE = 0,
    DISTRIBUTION_1P_2W = 1,
    DISTRIBUTION_1P_3W = 2,
    DISTRIBUTION_SPLIT_2W = 3,
    DISTRIBUTION_SPLIT_3W = 4,
    DISTRIBUTION_SPLIT_4W = 5,
    DISTRIBUTION_3P_3W = 6,
    DISTRIBUTION_3P_4W = 7,
    DISTRIBUTION_3P_5W = 8
};

// Connection scheme of the network.
class NxDistributionSystem : public NxEnumTools<NxDistributionSystem, DistributionSystem> {
public:
    NxDistributionSystem(DistributionSystem value = DISTRIBUTION_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDistributionSystem)
