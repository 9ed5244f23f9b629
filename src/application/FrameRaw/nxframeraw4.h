#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// 3 s power values and voltage spectra ("Frame4").
struct NxFrameRaw4 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_4;
    static constexpr unsigned BINS = 752;

    NxFrameHeaderFull header;
    NxEnergy energy;
    NxFrameL123Array<float, BINS> UBIN;
    NxFrameL123Array<float, BINS> VBIN;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameRaw4) == 18512 && offsetof(NxFrameRaw4, UBIN) == 436 &&
                  offsetof(NxFrameRaw4, VBIN) == 9460 && offsetof(NxFrameRaw4, UtcStart) == 18484,
              "3 s power frame layout");

} // namespace NxFrameRaw
