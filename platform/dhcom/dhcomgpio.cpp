#include "dhcomgpio.h"

#include "nxsimboard.h"

#include <string>

namespace {
bool validLine(int gpio)
{
    return gpio >= 0 && gpio < 1024;
}
std::string key(int gpio, const char* what)
{
    return std::to_string(gpio) + "_" + what;
}
bool exported(int gpio)
{
    return NxSim::board().intValue("gpio", key(gpio, "exported"), 0) != 0;
}
} // namespace

extern "C" {

int export_gpio_to_userspace(int gpio)
{
    if (!validLine(gpio))
        return -1;
    return NxSim::board().setInt("gpio", key(gpio, "exported"), 1) ? 0 : -1;
}

int set_gpio_direction(int gpio, int direction)
{
    if (!validLine(gpio) || !exported(gpio))
        return -1;
    return NxSim::board().setInt("gpio", key(gpio, "direction"), direction) ? 0 : -1;
}

int set_gpio_value(int gpio, int value)
{
    if (!validLine(gpio) || !exported(gpio))
        return -1;
    return NxSim::board().setInt("gpio", key(gpio, "value"), value ? 1 : 0) ? 0 : -1;
}

int get_gpio_value(int gpio)
{
    if (!validLine(gpio) || !exported(gpio))
        return -1;
    const int forced = NxSim::board().intValue("gpio", key(gpio, "forced"), -1);
    if (forced == 0 || forced == 1)
        return forced;
    return NxSim::board().intValue("gpio", key(gpio, "value"), 0) ? 1 : 0;
}

} // extern "C"
