#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

namespace NxAcquisition {

#pragma pack(push, 1)

// Held maxima of the 3 s voltage spectra since the last reset.
struct NxFrameValuesFrom3Seconds {
    static constexpr NxFrameSomType FRAME_SOM_TYPE = FRAME_SOM_3_SECONDS;
    static constexpr unsigned BINS = 752;

    NxFrameRaw::NxFrameHeaderFull header;
    NxFrameRaw::NxFrameL123Array<float, BINS> P2NMax; // from "VBIN"
    NxFrameRaw::NxFrameL123Array<float, BINS> P2PMax; // from "UBIN"
    Nx::NxTimeSpec UtcEnd;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameValuesFrom3Seconds) == 18136 && offsetof(NxFrameValuesFrom3Seconds, P2PMax) == 9104 &&
                  offsetof(NxFrameValuesFrom3Seconds, UtcEnd) == 18128,
              "3-second record layout");

} // namespace NxAcquisition
