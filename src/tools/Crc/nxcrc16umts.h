#pragma once

#include <cstddef>
#include <cstdint>

namespace NxTools::NxCrc {

// CRC-16 of the FPGA frames: generator 0x8005 fed most significant bit first, initial
// value 0, no reflection, no final XOR; "123456789" gives 0xFEE8. Not the EEPROM CRC
// (NxCrc16 feeds the same generator reflected). Bit by bit, as the FPGA computes it.
class NxCrc16Umts {
public:
    NxCrc16Umts() = delete;

    static uint16_t calculate(const void* data, std::size_t length, uint16_t crc = 0)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < length; ++i) {
            crc = uint16_t(crc ^ (unsigned(bytes[i]) << 8));
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000u) ? uint16_t((crc << 1) ^ 0x8005u) : uint16_t(crc << 1);
        }
        return crc;
    }
};

} // namespace NxTools::NxCrc
