#pragma once

#include "nxboardtypes.h"

// Front-panel LEDs: the even numbers 0 to 26, states 0 off, 1 blink 1 Hz, 2 blink 3 Hz,
// 3 on. The states are kept in the board's "leds" group; a LED never set is off.
class NxLeds : public ILeds {
public:
    NxLeds();
    ~NxLeds() override;

    int setLedState(e_leds led, e_led_state state) override;
    int getLedState(e_leds led, e_led_state* state) override;
};
