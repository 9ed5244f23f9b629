/*
 * Numbers the raw frame types. The digits in a name are not its value: FRAME_2 is 5.
 */
#pragma once

#include <cstdint>

namespace NxFrameRaw {

// Raw frame types; 26 means no frame.
enum NxFrameType : uint16_t {
    FRAME_0A = 0,
    FRAME_0B = 1,
    FRAME_0C = 2,
    FRAME_0D = 3,
    FRAME_1A = 4,
    FRAME_2 = 5,
    FRAME_3 = 6,
    FRAME_4 = 7,
    FRAME_5 = 8,
    FRAME_6 = 9,
    FRAME_7 = 10,
    FRAME_8 = 11,
    FRAME_9 = 12,
    FRAME_10 = 13,
    FRAME_11 = 14,
    FRAME_12 = 15,
    FRAME_13 = 16,
    FRAME_14 = 17,
    FRAME_15 = 18,
    FRAME_1B = 19,
    FRAME_10MIN = 20,
    FRAME_2H = 21,
    FRAME_10S = 22,
    FRAME_150180C = 23,
    // Equals FRAME_NONE, so a check for type < FRAME_TYPE_COUNT also rules out "no frame".
    FRAME_TYPE_COUNT = 26,
    FRAME_NONE = 26
};

} // namespace NxFrameRaw
