#include "nxsimcrc16.h"

#include <array>
#include <cstring>

namespace NxSim {

namespace {

// The FPGA computes bit by bit; a table of those results gives the same CRC faster.
std::array<uint16_t, 256> crc16Table()
{
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        uint16_t reg = uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 0x8000) ? uint16_t((reg << 1) ^ 0x8005) : uint16_t(reg << 1);
        table[byte] = reg;
    }
    return table;
}

} // namespace

uint16_t crc16(const unsigned char* data, size_t size)
{
    static const std::array<uint16_t, 256> tc_c_crc16Table = crc16Table();
    uint16_t reg = 0;
    for (size_t i = 0; i < size; ++i)
        reg = uint16_t((reg << 8) ^ tc_c_crc16Table[((reg >> 8) ^ data[i]) & 0xFF]);
    return reg;
}

void sealFrame(unsigned char* frame, size_t size)
{
    if (size < 12)
        return;
    const uint16_t crc = crc16(frame, size - 12);
    frame[size - 12] = uint8_t(crc & 0xFF);
    frame[size - 11] = uint8_t(crc >> 8);
    frame[size - 10] = 0;
    frame[size - 9] = 0;
    std::memset(frame + size - 8, 0x55, 8);
}

} // namespace NxSim
