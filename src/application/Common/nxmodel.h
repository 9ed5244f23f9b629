#pragma once

#include <cstdint>

namespace NxCtx {

// Model code of the instrument, as the EEPROM identity gives it in hexadecimal.
using NxModel = uint16_t;

inline constexpr NxModel MODEL_SMALL = 0x6101;
inline constexpr NxModel MODEL_MIDDLE = 0x6103;
inline constexpr NxModel MODEL_LARGE = 0x6107;

} // namespace NxCtx
