#pragma once

#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// One frequency value with its interval: "HZ10S" over 10 s ("Frame10s") or "Hz" over
// 150/180 cycles ("Frame150180C").
template <NxFrameType Type> struct NxFrameRawFrequency {
    static_assert(Type == FRAME_10S || Type == FRAME_150180C, "frequency frames only");
    static constexpr NxFrameType FRAME_TYPE = Type;

    NxFrameHeaderFull header;
    float Hz;
    Nx::NxTimeSpec UtcStart;
    Nx::NxTimeSpec UtcEnd;
    NxFrameTrailer trailer;

    NxFrameRawFrequency() { fillInvalid(&Hz, sizeof Hz); }
};

#pragma pack(pop)

using NxFrameRaw10s = NxFrameRawFrequency<FRAME_10S>;
using NxFrameRaw150PowerFreq = NxFrameRawFrequency<FRAME_150180C>;

static_assert(sizeof(NxFrameRaw10s) == 112 && offsetof(NxFrameRaw10s, UtcEnd) == 92, "frequency frame layout");

} // namespace NxFrameRaw
