#include "nxleds.h"

#include "nxsimboard.h"

#include <string>

namespace {
bool validLed(int led)
{
    return led >= 0 && led <= 26 && led % 2 == 0;
}
} // namespace

NxLeds::NxLeds() = default;
NxLeds::~NxLeds() = default;

int NxLeds::setLedState(e_leds led, e_led_state state)
{
    if (!validLed(int(led)) || int(state) < LED_OFF || int(state) > LED_ON)
        return -1;
    if (NxSim::Board::instance().intValue("leds", "fail", 0))
        return -1;
    return NxSim::Board::instance().setInt("leds", std::to_string(int(led)), int(state)) ? 0 : -1;
}

int NxLeds::getLedState(e_leds led, e_led_state* state)
{
    if (!validLed(int(led)) || !state || NxSim::Board::instance().intValue("leds", "fail", 0))
        return -1;
    *state = e_led_state(NxSim::Board::instance().intValue("leds", std::to_string(int(led)), LED_OFF));
    return 0;
}
