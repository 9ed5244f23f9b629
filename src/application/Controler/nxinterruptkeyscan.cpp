/*
 * Compares each register read with the previous one, entry by entry, and returns the key actions
 * in table order. One timer, m_pressedAt, serves all keys: a press restarts it, a release or a
 * long press invalidates it.
 */
#include "Controler/nxinterruptkeyscan.h"

using NxKeyboard::NO_LONG_KEY;

NxInterruptKeyScan::NxInterruptKeyScan(NxKeyboard::NxKeyboardMapping const* mapping) : m_mapping(mapping) {}

std::vector<NxInterruptKeyScan::KeyAction> NxInterruptKeyScan::scan(uint32_t value, int64_t nowMs)
{
    std::vector<KeyAction> actions;
    bool wentDown = false;
    for (auto const* entry = m_mapping; entry && !NxKeyboard::isMappingEnd(*entry); ++entry) {
        const bool now = (value & entry->mask) != 0;
        const bool before = (m_previous & entry->mask) != 0;
        const bool hasLong = entry->longKey != NO_LONG_KEY;
        const int key = int(entry->key);
        if (now && before) {
            // Strictly more: pressed at 5000, a key is still short at 6000 and long at 6001.
            // Clearing its bit keeps the later release from adding a short key.
            if (m_pressedAt >= 0 && nowMs - m_pressedAt > LONG_PRESS_MS && hasLong) {
                actions.push_back({QEvent::KeyPress, int(entry->longKey)});
                actions.push_back({QEvent::KeyRelease, int(entry->longKey)});
                value &= ~entry->mask; // no longer counted as down
                m_pressedAt = -1;
            }
        } else if (now) {
            if (!hasLong)
                actions.push_back({QEvent::KeyPress, key});
            wentDown = true;
        } else if (before) {
            if (hasLong)
                actions.push_back({QEvent::KeyPress, key});
            actions.push_back({QEvent::KeyRelease, key});
            m_pressedAt = -1;
        }
    }
    m_previous = value;
    // Set after the loop, so a release in the same read cannot cancel the new press time.
    if (wentDown)
        m_pressedAt = nowMs;
    return actions;
}
