/*
 * Pairs the power factor symbol values with their texts; table positions equal enum values, so DPF
 * is entry 2.
 */
#include "ConfigurationEnums/nxpowerfactorsymbol.h"

namespace NxConf {

namespace {

const char* const tc_c_powerFactorSymbolTexts[] = {"", "cos phi", "DPF", "PF1"};

const NxTextTable tc_c_powerFactorSymbolTable{tc_c_powerFactorSymbolTexts, int(sizeof(tc_c_powerFactorSymbolTexts) / sizeof(tc_c_powerFactorSymbolTexts[0]))};

} // namespace

NxTextTable const* NxPowerFactorSymbol::textTable()
{
    return &tc_c_powerFactorSymbolTable;
}

} // namespace NxConf
