#pragma once

#include "FrameRaw/nxframefill.h"

namespace NxAcquisition {

#pragma pack(push, 1)

// Harmonic ratios in percent of the RMS value: 11 channels (A1, A2, A3, AN, U1, U2, U3,
// V1, V2, V3, VN) of ranks 0 to 127, then the same channels of inter-harmonic groups 0 to 126.
struct NxFrameSomHarmRatio {
    static constexpr unsigned CHANNELS = 11;
    float harm[CHANNELS][128];
    float interHarm[CHANNELS][127];
    NxFrameSomHarmRatio() { NxFrameRaw::fillInvalid(this, sizeof *this); }
};

// Ratios in percent of the fundamental, phase channels only (A1, A2, A3, U1, U2, U3, V1, V2, V3).
struct NxFrameSomHarmRatioFun {
    static constexpr unsigned CHANNELS = 9;
    float harm[CHANNELS][128];
    float interHarm[CHANNELS][127];
    NxFrameSomHarmRatioFun() { NxFrameRaw::fillInvalid(this, sizeof *this); }
};

#pragma pack(pop)

static_assert(sizeof(NxFrameSomHarmRatio) == 2805 * 4 && offsetof(NxFrameSomHarmRatio, interHarm) == 1408 * 4,
              "ratios to the RMS value");
static_assert(sizeof(NxFrameSomHarmRatioFun) == 2295 * 4 && offsetof(NxFrameSomHarmRatioFun, interHarm) == 1152 * 4,
              "ratios to the fundamental");

} // namespace NxAcquisition
