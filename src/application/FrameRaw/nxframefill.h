#pragma once

#include "Common/nxtimestamp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace NxFrameRaw {

// The 32-bit pattern of a value the FPGA has not produced (NxContainer::__qerror_value).
inline constexpr uint32_t INVALID_VALUE_BITS = 0xFFFFFFFFu;
// Last eight bytes of every frame.
inline constexpr uint64_t STOP_WORD = 0x5555555555555555ull;

// Records are packed: their fields are filled through untyped byte ranges, never
// through a pointer to a packed member.
inline void fillInvalid(void* begin, std::size_t bytes)
{
    std::memset(begin, 0xFF, bytes);
}

inline void fillScaleOne(void* begin, std::size_t count)
{
    const float one = 1.0f;
    auto* out = static_cast<unsigned char*>(begin);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(out + i * sizeof one, &one, sizeof one);
}

// The constructed state of a channel-group element: measured values invalid, time stamps
// at the default time (what Nx::NxTimeSpec constructs to).
template <typename T> void initElements(void* begin, std::size_t bytes)
{
    static_assert(std::is_same<T, float>::value || std::is_same<T, Nx::NxTimeSpec>::value,
                  "frame values are floats or time stamps");
    if (std::is_same<T, float>::value)
        fillInvalid(begin, bytes);
}

#pragma pack(push, 1)

// Integrity trailer: CRC over every preceding byte, a zero pad and the stop word.
struct NxFrameTrailer {
    uint16_t crc = 0;
    uint16_t pad = 0;
    uint64_t stopWord = STOP_WORD;
};

#pragma pack(pop)

static_assert(sizeof(NxFrameTrailer) == 12, "the frame trailer is 12 bytes");

} // namespace NxFrameRaw
