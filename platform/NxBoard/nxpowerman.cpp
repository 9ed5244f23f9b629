#include "nxpowerman.h"

#include "nxsimboard.h"

namespace {
NxSim::Board& board()
{
    return NxSim::Board::instance();
}
bool failing(const char* what)
{
    return board().intValue("power", std::string("fail_") + what, 0) != 0;
}
} // namespace

NxPowerman::NxPowerman() = default;
NxPowerman::~NxPowerman() = default;

int NxPowerman::startup()
{
    board().setValue("power", "state", "on");
    board().increment("power", "startups");
    return 0;
}

int NxPowerman::getStartupType()
{
    return board().intValue("power", "startup_type", START_USER);
}

int NxPowerman::shutdown()
{
    if (failing("shutdown"))
        return -1;
    board().setValue("power", "state", "off");
    board().increment("power", "shutdowns");
    return 0;
}

int NxPowerman::reboot(e_rebootmode mode)
{
    if (mode != REBOOT_NORMAL && mode != REBOOT_RECOVERY)
        return -1;
    if (failing("reboot"))
        return -1;
    board().setValue("power", "state", "reboot");
    board().setInt("power", "reboot_mode", int(mode));
    board().increment("power", "reboots");
    return 0;
}

int NxPowerman::setAckWatchdog()
{
    if (failing("watchdog"))
        return -1;
    board().setInt("power", "watchdog_acknowledged", 1);
    return 0;
}

int NxPowerman::wifiPower(bool on)
{
    if (failing("wifi"))
        return -1;
    board().setInt("wifi", "power", on ? 1 : 0);
    return 0;
}

int NxPowerman::wifiSoftReset()
{
    if (failing("wifi"))
        return -1;
    board().increment("wifi", "soft_resets");
    return 0;
}

int NxPowerman::wifiHardReset()
{
    if (failing("wifi"))
        return -1;
    board().increment("wifi", "hard_resets");
    return 0;
}
