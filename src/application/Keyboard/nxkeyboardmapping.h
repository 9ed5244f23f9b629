#pragma once

#include <cstdint>

namespace NxKeyboard {

// One front-panel key of the FPGA key register (register 0x600; a set bit is a key down).
struct NxKeyboardMapping {
    uint32_t number;  // low byte used; 255 ends a table
    uint32_t mask;    // the key's one register bit
    uint32_t key;     // Qt key posted for the key
    uint32_t longKey; // Qt key posted for a press longer than 1000 ms, Qt::Key_unknown when none
};

constexpr uint32_t MAPPING_END = 255;
constexpr uint32_t NO_LONG_KEY = 0x01FFFFFF; // Qt::Key_unknown
constexpr uint32_t WALL_PLUG_MASK = 0x40000000;

inline bool isMappingEnd(NxKeyboardMapping const& entry)
{
    return static_cast<int8_t>(entry.number & 0xFF) == -1;
}

// Every model but the smallest.
extern const NxKeyboardMapping to_g_keyboardMappingStandard[];
// The smallest model (0x6101): one function key with a long press, the on/off key, the wall plug.
extern const NxKeyboardMapping to_g_keyboardMappingBlind[];
// The table in use.
extern const NxKeyboardMapping* po_g_keyboardMapping;

} // namespace NxKeyboard
