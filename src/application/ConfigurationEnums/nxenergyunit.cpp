/*
 * Supplies the energy unit texts by enum value; parsing needs the exact spelling, such as
 * "toe(nuclear)" without a space.
 */
#include "ConfigurationEnums/nxenergyunit.h"

namespace NxConf {

namespace {

const char* const tc_c_energyUnitTexts[] = {"", "Wh", "J", "toe(nuclear)", "toe(non nuclear)", "BTU", "VAh", "varh"};

const NxTextTable tc_c_energyUnitTable{tc_c_energyUnitTexts, int(sizeof(tc_c_energyUnitTexts) / sizeof(tc_c_energyUnitTexts[0]))};

} // namespace

NxTextTable const* NxEnergyUnit::textTable()
{
    return &tc_c_energyUnitTable;
}

} // namespace NxConf
