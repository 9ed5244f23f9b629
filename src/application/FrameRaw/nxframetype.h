#pragma once

#include "Common/nxframerawnames.h"

#include <cstdint>
#include <ostream>

class QJsonObject;

namespace NxFrameRaw {

// Raw frame types; 26 means no frame. The SoC numbers the same types from 1.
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
    FRAME_20_NOT_USED = 24,
    FRAME_21_NOT_USED = 25,
    FRAME_TYPE_COUNT = 26,
    FRAME_NONE = 26
};

// The name a type prints as in log lines; "unknow Frame" from 26 on.
const char* frameTypeName(NxFrameType type);

// Post-increment that stops at 26 (no frame): walks every frame type.
NxFrameType operator++(NxFrameType& type, int);
std::ostream& operator<<(std::ostream& out, NxFrameType const& type);

// Frames are a hardware format: no padding anywhere.
#pragma pack(push, 1)

// First 80 bytes of the frames of types 4 to 15 and 19 to 23.
struct NxFrameHeaderFull {
    uint16_t word0 = 0;
    uint16_t numFrame = 0;
    uint32_t word4 = 0;
    uint32_t Marking[2] = {};
    // One per channel: V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN.
    uint32_t Flag[11] = {};
    uint8_t Reserved[20] = {};

    // The header's part of a stored record's layout: offsets from Marking on.
    static void Serialize(QJsonObject& json);
};

// First 24 bytes of the sample frames (0 to 3) and of the transient and surge frames.
struct NxFrameHeaderSimple {
    uint16_t word0 = 0;
    uint16_t numFrame = 0;
    uint32_t Marking[2] = {};
    uint8_t Reserved[12] = {};

    static void Serialize(QJsonObject& json);
};

#pragma pack(pop)

static_assert(sizeof(NxFrameHeaderFull) == 80, "the full frame header is 80 bytes");
static_assert(sizeof(NxFrameHeaderSimple) == 24, "the simple frame header is 24 bytes");

} // namespace NxFrameRaw
