#pragma once

#include "Common/nxfiltermode.h"

namespace NxView {
namespace NxDisp {

// Phase 0 to 2 the mains-signalling widgets show for a filter: "L2" and "L3" their own,
// any other filter the first.
inline int msvPhase(Nx::FilterMode mode)
{
    if (mode == Nx::FILTER_L2)
        return 1;
    if (mode == Nx::FILTER_L3)
        return 2;
    return 0;
}

} // namespace NxDisp
} // namespace NxView
