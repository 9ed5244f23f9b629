/*
 * Lays out the packed 10/12-cycle frame by placing the shared RMS/peak and cycle value blocks
 * between a full header and the interval stamps.
 */
#pragma once

#include "FrameRaw/nxframecycleblock.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// 10/12-cycle values, one frame per 200 ms window ("Frame1a").
struct NxFrameRaw1a {
    static constexpr NxFrameType FRAME_TYPE = FRAME_1A;

    NxFrameHeaderFull header;
    NxFrameRmsPeakBlock rmsPeak;
    NxFrameCycleBlock values;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;
};

#pragma pack(pop)

// The blocks follow without gaps: 80 + 188 = 268, and 268 + 32316 = 32584.
static_assert(sizeof(NxFrameRaw1a) == 32612 && offsetof(NxFrameRaw1a, rmsPeak) == 80 &&
                  offsetof(NxFrameRaw1a, values) == 268 && offsetof(NxFrameRaw1a, UtcStart) == 32584,
              "10/12-cycle frame layout");

} // namespace NxFrameRaw
