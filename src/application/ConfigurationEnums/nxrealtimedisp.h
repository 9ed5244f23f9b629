#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum RealTimeDisp : int32_t {
    REAL_TIME_DISP_NONE = 0,
    REAL_TIME_DISP_10_12C_200MS = 1,
    REAL_TIME_DISP_150_180C_3S = 2
};

// Which aggregation the live screens take their values from.
class NxRealTimeDisp : public NxEnumTools<NxRealTimeDisp, RealTimeDisp> {
public:
    NxRealTimeDisp(RealTimeDisp value = REAL_TIME_DISP_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    // Neither value has a second text: every entry is empty.
    static QString const* displayTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxRealTimeDisp)
