#pragma once

#include "FrameRaw/nxframecycleblock.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// The 10-minute and 2-hour frames: the "Frame3" value block (with "Pst" and "Plt" filled)
// and a "Frame4"-style power block, each with its own interval.
template <NxFrameType Type> struct NxFrameRawLongPeriod {
    static_assert(Type == FRAME_10MIN || Type == FRAME_2H, "10-minute and 2-hour frames only");
    static constexpr NxFrameType FRAME_TYPE = Type;
    static constexpr unsigned BINS = 752;

    NxFrameHeaderFull header;
    uint32_t words[2] = {};
    NxFrame150180Block block;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxEnergy energy;
    NxFrameL123Array<float, BINS> UBIN;
    NxFrameL123Array<float, BINS> VBIN;
    Nx::NxTimeSpec UtcStartPower;
    Nx::NxTimeSpec UtcEndPower;
    NxFrameTrailer trailer;
};

#pragma pack(pop)

using NxFrameRaw10MIN = NxFrameRawLongPeriod<FRAME_10MIN>;
using NxFrameRaw2h = NxFrameRawLongPeriod<FRAME_2H>;

static_assert(sizeof(NxFrameRaw10MIN) == 51064 && offsetof(NxFrameRaw10MIN, block) == 88 &&
                  offsetof(NxFrameRaw10MIN, UtcStart) == 32616 && offsetof(NxFrameRaw10MIN, energy) == 32632 &&
                  offsetof(NxFrameRaw10MIN, UBIN) == 32988 && offsetof(NxFrameRaw10MIN, UtcStartPower) == 51036,
              "10-minute and 2-hour frame layout");

} // namespace NxFrameRaw
