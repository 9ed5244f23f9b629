#pragma once

#include "nxboardtypes.h"

#include <cstdint>

namespace NxTestConsole {

class NxConsoleInput;

// The two EEPROMs: a write/read-back test, the write protection, and the brand, model and
// mode of the instrument identity record in the main-board EEPROM.
class NxEepromTest {
public:
    explicit NxEepromTest(NxConsoleInput& input);

    void menuEeprom();
    void setEepromBrandModel();
    void setEepromMode();

    // The identity record: CRC-16/ARC (big-endian) of bytes 2 to 73 at 0-1, Brand at 4,
    // Type (the regular/demo mode) at 5, Model (big-endian) at 6-7.
    static constexpr unsigned M_identitySize = 74;
    static constexpr unsigned M_brandOffset = 4;
    static constexpr unsigned M_typeOffset = 5;
    static constexpr unsigned M_modelOffset = 6;

private:
    // false: "tx_buffer/rx_buffer is NULL !" was printed and the menu ends.
    bool readWriteTest();
    void writeProtectionTest();
    // Reads the identity record, lets patch change its payload, renews the CRC and writes
    // it back; false (nothing written) when the record cannot be read, its CRC is already
    // wrong, or the write fails.
    template <typename Patch> bool patchIdentity(Patch patch);

    NxConsoleInput& m_input;
};

} // namespace NxTestConsole
