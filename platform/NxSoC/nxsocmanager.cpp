#include "nxsocmanager.h"

#include "nxsimevents.h"
#include "nxsimfpga.h"

NxSocManager::NxSocManager() = default;
NxSocManager::~NxSocManager() = default;

int NxSocManager::initSPI()
{
    return NxSim::Fpga::current() ? 0 : -1;
}

int NxSocManager::getSoCRegister(unsigned short reg, unsigned int* value)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    return fpga ? fpga->read(reg, value) : -1;
}

int NxSocManager::setSoCRegister(unsigned short reg, unsigned int value)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    return fpga ? fpga->write(reg, value) : -1;
}

int NxSocManager::getSoCEventHandler(e_eventsoc source)
{
    if (int(source) < EVENT_KEYBOARD || int(source) > EVENT_SENSORS)
        return -1;
    return NxSim::Events::handle(int(source));
}

int NxSocManager::updateSoCTime(bool)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    return fpga ? fpga->updateTime() : -1;
}
