#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum DcCalcMethod : int32_t {
    DC_CALC_NONE = 0,
    DC_CALC_AC_ONLY = 1,
    DC_CALC_AC_DC = 2
};

// Whether DC components are part of the AC values.
class NxDcCalcMethod : public NxEnumTools<NxDcCalcMethod, DcCalcMethod> {
public:
    NxDcCalcMethod(DcCalcMethod value = DcCalcMethod(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDcCalcMethod)
