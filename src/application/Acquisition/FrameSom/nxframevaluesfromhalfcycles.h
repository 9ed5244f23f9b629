#pragma once

#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

namespace NxAcquisition {

#pragma pack(push, 1)

// Half-cycle extremes per channel since the last reset, with the latest "Frame1b" header.
struct NxFrameValuesFromHalfCycles {
    static constexpr NxFrameSomType FRAME_SOM_TYPE = FRAME_SOM_HALF_CYCLES;

    NxFrameRaw::NxFrameHeaderFull header;
    NxFrameRaw::NxAUV rmsMin;
    NxFrameRaw::NxAUV rmsMax;
    NxFrameRaw::NxAUV peakMinusMin;
    NxFrameRaw::NxAUV peakPlusMax;
    Nx::NxTimeSpec UtcEnd;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameValuesFromHalfCycles) == 264 && offsetof(NxFrameValuesFromHalfCycles, UtcEnd) == 256,
              "half-cycle record layout");

} // namespace NxAcquisition
