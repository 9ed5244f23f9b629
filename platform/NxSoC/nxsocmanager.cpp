#include "nxsocmanager.h"

#include "nxsimboard.h"

#include <string>

namespace {
std::string regKey(unsigned short reg) { return "r" + std::to_string(reg); }
} // namespace

NxSocManager::NxSocManager() = default;
NxSocManager::~NxSocManager() = default;

int NxSocManager::initSPI() { return 0; }

int NxSocManager::getSoCRegister(unsigned short reg, unsigned int* value)
{
    // Register 263 bit 1: the FPGA is ready; the simulated FPGA always is unless told otherwise.
    const int fallback = reg == 263 ? 0x2 : 0;
    const unsigned int v = unsigned(NxSim::Board::instance().intValue("registers", regKey(reg), fallback));
    if (value)
        *value = v;
    return 0;
}

int NxSocManager::setSoCRegister(unsigned short reg, unsigned int value)
{
    return NxSim::Board::instance().setValue("registers", regKey(reg), std::to_string(value)) ? 0 : -1;
}

int NxSocManager::getSoCEventHandler(e_eventsoc) { return -1; }

int NxSocManager::updateSoCTime(bool) { return 0; }
