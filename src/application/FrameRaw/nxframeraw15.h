#pragma once

#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Raw samples of one earth-referenced channel of a surge.
struct NxChannelRawSurge {
    static constexpr unsigned SAMPLES = 2048;
    int16_t RawSamples[SAMPLES] = {};
    float ScaleSamples;
    NxChannelRawSurge() { fillScaleOne(&ScaleSamples, 1); }
};

// One surge: V1E, V2E, V3E, VNE, the sample step and the capture time.
struct NxFrameRawSurge {
    NxChannelRawSurge channel[4];
    Nx::NxTimeSpec SurgeUtcStep;
    Nx::NxTimeSpec SurgeUtc;
};

// Surge samples ("Frame15"), four surges.
struct NxFrameRaw15 {
    static constexpr NxFrameType FRAME_TYPE = FRAME_15;
    static constexpr unsigned SURGES = 4;

    NxFrameHeaderSimple header;
    uint16_t reserved[2] = {};
    NxFrameRawSurge surge[SURGES];
    NxFrameTrailer trailer;
};

#pragma pack(pop)

static_assert(sizeof(NxChannelRawSurge) == 4100 && sizeof(NxFrameRawSurge) == 16416 &&
                  offsetof(NxFrameRawSurge, SurgeUtc) == 16408,
              "surge sample records");
static_assert(sizeof(NxFrameRaw15) == 65704 && offsetof(NxFrameRaw15, surge) == 28 &&
                  offsetof(NxFrameRaw15, trailer) == 65692,
              "surge sample frame layout");

} // namespace NxFrameRaw
