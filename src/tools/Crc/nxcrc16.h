#pragma once

#include <cstddef>
#include <cstdint>

namespace NxTools::NxCrc {

// CRC-16 of the EEPROM records: generator 0x8005 fed least significant bit first
// (reflected register, 0xA001), initial value 0, no final XOR; "123456789" gives 0xBB3D.
// Header-only so the board manager and the test console, which link no application
// family, share this one copy.
class NxCrc16 {
public:
    NxCrc16() = delete;

    static uint16_t calculate(const void* data, std::size_t length, uint16_t crc = 0)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < length; ++i) {
            crc = uint16_t(crc ^ bytes[i]);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1u) ? uint16_t((crc >> 1) ^ 0xA001u) : uint16_t(crc >> 1);
        }
        return crc;
    }
};

} // namespace NxTools::NxCrc
