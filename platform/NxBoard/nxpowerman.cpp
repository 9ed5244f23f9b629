#include "nxpowerman.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

namespace {
bool powerFailing(const char* what)
{
    return NxSim::board().intValue("power", std::string("fail_") + what, 0) != 0;
}

// Without power the FPGA keeps nothing it was running: a trend or a capture left on by the
// last run must not carry on into the next.
void fpgaPowerLost()
{
    if (NxSim::Fpga* fpga = NxSim::Fpga::current())
        fpga->powerLost();
}
} // namespace

NxPowerman::NxPowerman() = default;
NxPowerman::~NxPowerman() = default;

int NxPowerman::startup()
{
    // The last run may have ended in a power cut, which nothing saw go.
    fpgaPowerLost();
    NxSim::board().setValue("power", "state", "on");
    NxSim::board().increment("power", "startups");
    return 0;
}

int NxPowerman::getStartupType()
{
    return NxSim::board().intValue("power", "startup_type", START_USER);
}

int NxPowerman::shutdown()
{
    if (powerFailing("shutdown"))
        return -1;
    fpgaPowerLost();
    NxSim::board().setValue("power", "state", "off");
    NxSim::board().increment("power", "shutdowns");
    return 0;
}

int NxPowerman::reboot(e_rebootmode mode)
{
    if (mode != REBOOT_NORMAL && mode != REBOOT_RECOVERY)
        return -1;
    if (powerFailing("reboot"))
        return -1;
    fpgaPowerLost();
    NxSim::board().setValue("power", "state", "reboot");
    NxSim::board().setInt("power", "reboot_mode", int(mode));
    NxSim::board().increment("power", "reboots");
    return 0;
}

int NxPowerman::setAckWatchdog()
{
    if (powerFailing("watchdog"))
        return -1;
    NxSim::board().setInt("power", "watchdog_acknowledged", 1);
    return 0;
}

int NxPowerman::wifiPower(bool on)
{
    if (powerFailing("wifi"))
        return -1;
    NxSim::board().setInt("wifi", "power", on ? 1 : 0);
    return 0;
}

int NxPowerman::wifiSoftReset()
{
    if (powerFailing("wifi"))
        return -1;
    NxSim::board().increment("wifi", "soft_resets");
    return 0;
}

int NxPowerman::wifiHardReset()
{
    if (powerFailing("wifi"))
        return -1;
    NxSim::board().increment("wifi", "hard_resets");
    return 0;
}
