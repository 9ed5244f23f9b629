#pragma once

#include "FrameRaw/nxframecycleblock.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// 150/180-cycle values, every 3 s ("Frame3"): "Frame1a" with two words in front and the
// flicker triples after "Pinst".
struct NxFrameRaw3 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_3;

    NxFrameHeaderFull header;
    float reserved[2];
    NxFrame150180Block block;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;

    NxFrameRaw3() { fillInvalid(reserved, sizeof reserved); }
};

#pragma pack(pop)

static_assert(sizeof(NxFrameRaw3) == 32644 && offsetof(NxFrameRaw3, block) == 88 &&
                  offsetof(NxFrameRaw3, block.values) == 300 && offsetof(NxFrameRaw3, UtcStart) == 32616,
              "150/180-cycle frame layout");

} // namespace NxFrameRaw
