#pragma once

#include "nxboardtypes.h"

// The two EEPROMs: 0 the main board (identity record), 1 the measure board
// (calibration record). Writes fail while write enable is off (the power-on state).
class NxEeprom : public IEeprom {
public:
    NxEeprom();
    ~NxEeprom() override;

    // Bytes; below 1 when the EEPROM is unreachable.
    int getSize(e_eeprom eeprom) override;
    // Reads size bytes at offset into the caller's buffer *buffer.
    int readEeprom(e_eeprom eeprom, char** buffer, unsigned int offset, unsigned int size) override;
    int writeEeprom(e_eeprom eeprom, char* data, unsigned int offset, unsigned int size) override;
    int setWriteEnable(bool on) override;
};
