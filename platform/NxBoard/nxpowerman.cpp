#include "nxpowerman.h"

#include "nxsimboard.h"

NxPowerman::NxPowerman() = default;
NxPowerman::~NxPowerman() = default;

int NxPowerman::startup()
{
    NxSim::Board::instance().setValue("power", "state", "on");
    return 0;
}

int NxPowerman::getStartupType()
{
    return NxSim::Board::instance().intValue("power", "startup_type", 1);
}

int NxPowerman::shutdown()
{
    NxSim::Board::instance().setValue("power", "state", "off");
    return 0;
}

int NxPowerman::reboot(e_rebootmode mode)
{
    NxSim::Board::instance().setValue("power", "state", "reboot");
    NxSim::Board::instance().setValue("power", "reboot_mode", std::to_string(int(mode)));
    return 0;
}
