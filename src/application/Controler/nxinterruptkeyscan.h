#pragma once

#include "Keyboard/nxkeyboardmapping.h"

#include <QEvent>

#include <cstdint>
#include <vector>

// Turns successive reads of the FPGA key register into Qt key presses and releases: a
// key without a long press gives its press when it goes down and its release when it
// goes up; a key with one gives nothing when it goes down, a press and release of its
// long key when a read more than 1000 ms after the press still finds it down, and
// otherwise a press and release of its key when it goes up.
class NxInterruptKeyScan {
public:
    static constexpr int64_t LONG_PRESS_MS = 1000;

    struct KeyAction {
        QEvent::Type type;
        int key;
        bool operator==(KeyAction const& o) const { return type == o.type && key == o.key; }
    };

    explicit NxInterruptKeyScan(NxKeyboard::NxKeyboardMapping const* mapping = NxKeyboard::po_g_keyboardMapping);

    // The state before the first read: the wall-plug bit alone, so a plugged adapter is no
    // news while keys held at start are seen as new presses.
    void setInitialState(uint32_t registerValue) { m_previous = registerValue & NxKeyboard::WALL_PLUG_MASK; }
    uint32_t previousState() const { return m_previous; }

    // One register read at nowMs (any monotonic milliseconds); the actions in posting order.
    std::vector<KeyAction> scan(uint32_t registerValue, int64_t nowMs);

private:
    NxKeyboard::NxKeyboardMapping const* m_mapping;
    uint32_t m_previous = 0;
    int64_t m_pressedAt = -1; // -1: press timer invalid
};
