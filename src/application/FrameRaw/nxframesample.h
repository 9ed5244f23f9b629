#pragma once

#include "FrameRaw/nxframefill.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Samples of one channel over one 10/12-cycle window: 512 per cycle, up to 12 cycles
// (only the first 10 at 50 Hz), each cycle with its own scale factor.
struct NxFrameSample {
    static constexpr unsigned SAMPLES = 6144;
    static constexpr unsigned CYCLES = 12;
    static constexpr unsigned SAMPLES_PER_CYCLE = 512;

    int16_t RawSamples[SAMPLES] = {};
    float ScaleSamples[CYCLES];
    int16_t RawSamplesMax[SAMPLES] = {};
    float ScaleSamplesMax[CYCLES];
    int16_t RawSamplesMin[SAMPLES] = {};
    float ScaleSamplesMin[CYCLES];

    NxFrameSample()
    {
        fillScaleOne(ScaleSamples, CYCLES);
        fillScaleOne(ScaleSamplesMax, CYCLES);
        fillScaleOne(ScaleSamplesMin, CYCLES);
    }
};

#pragma pack(pop)

static_assert(sizeof(NxFrameSample) == 37008 && offsetof(NxFrameSample, ScaleSamples) == 12288 &&
                  offsetof(NxFrameSample, RawSamplesMax) == 12336 && offsetof(NxFrameSample, ScaleSamplesMin) == 36960,
              "sample sequence layout");

} // namespace NxFrameRaw
