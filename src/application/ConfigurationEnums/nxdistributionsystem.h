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

// The lines whose curves a transient or inrush capture records, one curve file each.
enum CurveLine : uint8_t { CURVE_LINE_L1 = 0x1, CURVE_LINE_L2 = 0x2, CURVE_LINE_L3 = 0x4, CURVE_LINE_N = 0x8 };

// Connection scheme of the network.
class NxDistributionSystem : public NxEnumTools<NxDistributionSystem, DistributionSystem> {
public:
    NxDistributionSystem(DistributionSystem value = DISTRIBUTION_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    // The CurveLine bits of the lines the scheme wires: those a capture records a curve of.
    uint8_t curveLines() const;
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDistributionSystem)
