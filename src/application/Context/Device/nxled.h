#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxCtx {

enum Led : uint8_t {
    LED_BAT_RS1 = 0,
    LED_BAT_GS1,
    LED_BAT_GS2,
    LED_BAT_GS3,
    LED_BAT_GS4,
    LED_BAT_GS5,
    LED_UTC_SYNC,
    LED_RECORDING,
    LED_BT,
    LED_WIFI,
    LED_WPS,
    LED_POWER_Y,
    LED_POWER_G,
    LED_SD_STATUS
};

// A front-panel LED, exchanged by name with the board manager.
class NxLed : public NxConf::NxEnumTools<NxLed, Led> {
public:
    NxLed(Led value = LED_BAT_RS1) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    // Every name counts, the first one included.
    bool fromText(QString const& text, QVariant const& = QVariant()) { return parseFrom(0, text); }
};

enum LedState : uint8_t { LED_OFF = 0, LED_BLINK_1HZ, LED_BLINK_3HZ, LED_ON };

class NxLedState : public NxConf::NxEnumTools<NxLedState, LedState> {
public:
    NxLedState(LedState value = LED_OFF) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    bool fromText(QString const& text, QVariant const& = QVariant()) { return parseFrom(0, text); }
};

} // namespace NxCtx
