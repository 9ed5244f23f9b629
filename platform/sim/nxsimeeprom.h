#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NxSim {

// The two EEPROM images of the simulated board, owner-only files in the board folder:
// 0 the main board (2048 bytes), 1 the measure board (4096 bytes). A fresh main-board
// image holds a valid identity record (KX 6103, serial "SIM00001") so that the
// programs start; a fresh measure-board image holds a valid calibration record (the
// default coefficients, adjusted when the image was made, next adjustment a year later),
// as an instrument leaves the factory. `erase` gives a blank board again.
class Eeprom {
public:
    static constexpr int COUNT = 2;

    // Size in bytes, or -1 while the EEPROM is made unreachable.
    static int size(int eeprom);
    static bool read(int eeprom, unsigned offset, unsigned length, char* out);
    // Writes only while write enable is on (the board's write-protect line).
    static bool write(int eeprom, unsigned offset, unsigned length, const char* data);
    static bool writeEnabled();
    static void setWriteEnabled(bool on);
    static void setUnreachable(int eeprom, bool on);
    // Fills the image with 0xFF.
    static bool erase(int eeprom);
    // Puts the default identity record back at offset 0 of EEPROM 0.
    static bool writeDefaultIdentity();
    // Puts a default calibration record, adjusted now, back at offset 0 of EEPROM 1.
    static bool writeDefaultCalibration();

    // Site code of the simulated factory.
    static constexpr uint16_t CALIBRATION_SITE = 1;
    static constexpr unsigned CALIBRATION_SIZE = 1196;

    // CRC-16/ARC, the checksum of the identity and calibration records.
    static uint16_t crc16(const unsigned char* data, size_t length);

private:
    static std::string path(int eeprom);
    static int open(int eeprom);
    static bool writeRecord(int eeprom, const std::vector<unsigned char>& rec);
};

} // namespace NxSim
