#pragma once

#include <cstdint>

namespace NxKeyboard {

// Front-panel and touch key identifiers.
enum NxKey : uint8_t {
    KEY_HOME = 0,
    KEY_WAVEFORM = 1,
    KEY_HARMONIC = 2,
    KEY_POWER = 3,
    KEY_ENERGY = 4,
    KEY_ABOUT = 5,
    KEY_TREND = 6,
    KEY_ALARM = 7,
    KEY_TRANSIENT = 8,
    KEY_INRUSH = 9,
    KEY_MONITORING = 10,
    KEY_PHOTO = 11,
    KEY_PHOTO_HEADER = 12,
    KEY_SETUP = 13,
    KEY_HELP = 14,
    KEY_UP = 15,
    KEY_DOWN = 16,
    KEY_LEFT = 17,
    KEY_RIGHT = 18,
    KEY_BACK = 19,
    KEY_ENTER = 20,
    KEY_MENU_1 = 21,
    KEY_MENU_2 = 22,
    KEY_MENU_3 = 23,
    KEY_MENU_4 = 24,
    KEY_MENU_5 = 25,
    KEY_MENU_6 = 26,
    KEY_MENU_7 = 27,
    KEY_MENU_8 = 28,
    KEY_BATTERY = 29,
    KEY_FAST_LEFT = 30,
    KEY_FAST_RIGHT = 31
};

} // namespace NxKeyboard
