/*
 * Supplies the texts of the distribution systems and derives from a scheme the lines whose curves
 * are recorded. The texts are indexed by enum value, whereas the lines come back as a mask of
 * CurveLine bits.
 */
#include "ConfigurationEnums/nxdistributionsystem.h"

namespace NxConf {

namespace {

const char* const tc_c_distributionSystemTexts[] = {"", "Single phase - 2 wires", "Single phase - 3 wires", "Split phases - 2 wires", "Split phases - 3 wires", "Split phases - 4 wires", "Three phases - 3 wires", "Three phases - 4 wires", "Three phases - 5 wires"};

const NxTextTable tc_c_distributionSystemTable{tc_c_distributionSystemTexts, int(sizeof(tc_c_distributionSystemTexts) / sizeof(tc_c_distributionSystemTexts[0]))};

} // namespace

NxTextTable const* NxDistributionSystem::textTable()
{
    return &tc_c_distributionSystemTable;
}

uint8_t NxDistributionSystem::curveLines() const
{
    switch (value()) {
    case DISTRIBUTION_1P_2W:
    case DISTRIBUTION_SPLIT_2W:
        return CURVE_LINE_L1;
    case DISTRIBUTION_1P_3W:
        return CURVE_LINE_L1 | CURVE_LINE_N;
    case DISTRIBUTION_SPLIT_3W:
        return CURVE_LINE_L1 | CURVE_LINE_L2;
    case DISTRIBUTION_SPLIT_4W:
        return CURVE_LINE_L1 | CURVE_LINE_L2 | CURVE_LINE_N;
    case DISTRIBUTION_3P_3W:
    // Both schemes give 0x1 | 0x2 | 0x4 = 0x7; the five-wire one adds CURVE_LINE_N, 0x8, and gives
    // 0xF.
    case DISTRIBUTION_3P_4W:
        return CURVE_LINE_L1 | CURVE_LINE_L2 | CURVE_LINE_L3;
    case DISTRIBUTION_3P_5W:
        return CURVE_LINE_L1 | CURVE_LINE_L2 | CURVE_LINE_L3 | CURVE_LINE_N;
    default:
        // DISTRIBUTION_NONE ends here, as does a number outside the enum.
        return 0;
    }
}

} // namespace NxConf
