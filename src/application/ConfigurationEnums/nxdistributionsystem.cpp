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

} // namespace NxConf
