#pragma once

#include "FrameRaw/nxframefill.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Trend frames "Frame5" to "Frame12": the body follows the trend record layout of the
// running trend configuration; a stored record is the frame from byte 8 on.
template <NxFrameType Type> struct NxFrameRaw5_12 {
    static_assert(Type >= FRAME_5 && Type <= FRAME_12, "trend frames only");
    static constexpr NxFrameType FRAME_TYPE = Type;
    static constexpr unsigned BODY_BYTES = 49916;
    // Offset of a stored trend record inside the frame.
    static constexpr unsigned RECORD_OFFSET = 8;

    NxFrameHeaderFull header;
    uint8_t body[BODY_BYTES] = {};
    NxFrameTrailer trailer;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameRaw5_12<FRAME_5>) == 50008 && offsetof(NxFrameRaw5_12<FRAME_12>, trailer) == 49996,
              "trend frame layout");

} // namespace NxFrameRaw
