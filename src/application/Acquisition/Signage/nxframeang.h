#pragma once

#include "FrameRaw/nxframechannels.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// The angle words of the cycle frames ("A12-phi" to "VA3-phi"): element 0..2 the current
// angles, 3..5 the phase-to-phase voltage angles, 6..8 the phase voltage angles, 9..11 the
// voltage-current phase shift of phases 1 to 3.
struct ANG {
    static constexpr unsigned COUNT = 12;
    float angle[COUNT];
};

#pragma pack(pop)

static_assert(sizeof(ANG) == 48, "twelve angles");

} // namespace NxFrameRaw
