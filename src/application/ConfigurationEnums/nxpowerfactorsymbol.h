/*
 * Declares an enum of three symbols plus an empty value, and a wrapper for their texts. Value n
 * takes text n, so a new symbol belongs at the end of both.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum PowerFactorSymbol : int32_t {
    POWER_FACTOR_SYMBOL_NONE = 0,
    POWER_FACTOR_SYMBOL_COS_PHI = 1,
    POWER_FACTOR_SYMBOL_DPF = 2,
    POWER_FACTOR_SYMBOL_PF1 = 3
};

// Symbol shown for the displacement power factor.
class NxPowerFactorSymbol : public NxEnumTools<NxPowerFactorSymbol, PowerFactorSymbol> {
public:
    NxPowerFactorSymbol(PowerFactorSymbol value = POWER_FACTOR_SYMBOL_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxPowerFactorSymbol)
