#include "nxbacklight.h"

#include "nxsimboard.h"

namespace {
bool backlightFailing()
{
    return NxSim::board().intValue("backlight", "fail", 0) != 0;
}
} // namespace

NxBacklight::NxBacklight() = default;
NxBacklight::~NxBacklight() = default;

int NxBacklight::getBrightness()
{
    if (backlightFailing())
        return -1;
    const int v = NxSim::board().intValue("backlight", "brightness", 50);
    return v >= 0 && v <= 100 ? v : -1;
}

int NxBacklight::setBrightness(unsigned char value)
{
    if (value > 100 || backlightFailing())
        return -1;
    return NxSim::board().setInt("backlight", "brightness", value) ? 0 : -1;
}

int NxBacklight::enableBacklight(bool on)
{
    if (backlightFailing())
        return -1;
    return NxSim::board().setInt("backlight", "enabled", on ? 1 : 0) ? 0 : -1;
}
