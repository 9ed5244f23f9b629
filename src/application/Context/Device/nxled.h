#pragma once

#include "nxenumtools.h"

namespace NxCtx {

enum Led : uint8_t {
    LED_BAT_RS1 = 0,
    LED_BAT_GS1 = 1,
    LED_BAT_GS2 = 2,
    LED_BAT_GS3 = 3,
    LED_BAT_GS4 = 4,
    LED_BAT_GS5 = 5,
    LED_UTC_SYNC = 6,
    LED_RECORDING = 7,
    LED_BT = 8,
    LED_WIFI = 9,
    LED_WPS = 10,
    LED_POWER_Y = 11,
    LED_POWER_G = 12,
    LED_SD_STATUS = 13
};

enum LedState : uint8_t { LED_STATE_OFF = 0, LED_STATE_BLINK_1HZ = 1, LED_STATE_BLINK_3HZ = 2, LED_STATE_ON = 3 };

// A front-panel LED, exchanged by name with the board manager.
class NxLed : public NxConf::NxEnumTools<NxLed, Led> {
public:
    NxLed(Led value = LED_BAT_RS1) : NxEnumTools(value) {}
    static NxConf::NxTextTable const* textTable();
};

// The state of a front-panel LED, exchanged by name with the board manager.
class NxLedState : public NxConf::NxEnumTools<NxLedState, LedState> {
public:
    NxLedState(LedState value = LED_STATE_OFF) : NxEnumTools(value) {}
    static NxConf::NxTextTable const* textTable();
};

} // namespace NxCtx
