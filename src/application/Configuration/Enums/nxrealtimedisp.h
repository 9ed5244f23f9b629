#pragma once

#include "nxenumtools.h"

namespace NxConf {

enum RealTimeDisp : int32_t { REAL_TIME_DISP_NONE = 0 };

// Which values the real-time screens show.
class NxRealTimeDisp : public NxEnumTools<NxRealTimeDisp, RealTimeDisp> {
public:
    NxRealTimeDisp(RealTimeDisp value = REAL_TIME_DISP_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable() { return nullptr; }
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxRealTimeDisp)
