#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Power values of every 200 ms ("Frame2").
struct NxFrameRaw2 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_2;

    NxFrameHeaderFull header;
    NxEnergy energy;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameRaw2) == 464 && offsetof(NxFrameRaw2, UtcStart) == 436, "200 ms power frame layout");

} // namespace NxFrameRaw
