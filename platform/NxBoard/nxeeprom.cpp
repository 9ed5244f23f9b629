#include "nxeeprom.h"

#include "nxsimboard.h"
#include "nxsimeeprom.h"

NxEeprom::NxEeprom() = default;
NxEeprom::~NxEeprom() = default;

int NxEeprom::getSize(e_eeprom eeprom)
{
    return NxSim::Eeprom::size(int(eeprom));
}

int NxEeprom::readEeprom(e_eeprom eeprom, char** buffer, unsigned int offset, unsigned int size)
{
    if (!buffer || !*buffer)
        return -1;
    return NxSim::Eeprom::read(int(eeprom), offset, size, *buffer) ? 0 : -1;
}

int NxEeprom::writeEeprom(e_eeprom eeprom, char* data, unsigned int offset, unsigned int size)
{
    return NxSim::Eeprom::write(int(eeprom), offset, size, data) ? 0 : -1;
}

int NxEeprom::setWriteEnable(bool on)
{
    if (NxSim::Board::instance().intValue("eeprom", "fail_write_enable", 0))
        return -1;
    NxSim::Eeprom::setWriteEnabled(on);
    return 0;
}
