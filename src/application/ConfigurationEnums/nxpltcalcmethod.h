/*
 * Declares the fixed or sliding window choice with its wrapper class; without an argument the
 * wrapper holds 0, the value with an empty text.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum PltCalcMethod : int32_t {
    PLT_CALC_NONE = 0,
    PLT_CALC_FIXED = 1,
    PLT_CALC_SLIDING = 2
};

// Window of the long-term flicker severity.
class NxPltCalcMethod : public NxEnumTools<NxPltCalcMethod, PltCalcMethod> {
public:
    NxPltCalcMethod(PltCalcMethod value = PltCalcMethod(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxPltCalcMethod)
