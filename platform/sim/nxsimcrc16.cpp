#include "nxsimcrc16.h"

#include <array>
#include <cstring>

namespace NxSim {

namespace {

// The FPGA computes bit by bit; tables of those results give the same CRC faster. Table k
// holds the register after a byte and k zero bytes: the CRC is linear, so eight bytes fold
// into the register with eight independent look-ups (the frames are tens of kilobytes).
using Crc16Tables = std::array<std::array<uint16_t, 256>, 8>;

Crc16Tables crc16Tables()
{
    Crc16Tables tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        uint16_t reg = uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 0x8000) ? uint16_t((reg << 1) ^ 0x8005) : uint16_t(reg << 1);
        tables[0][byte] = reg;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const uint16_t reg = tables[k - 1][byte];
            tables[k][byte] = uint16_t((reg << 8) ^ tables[0][reg >> 8]);
        }
    return tables;
}

} // namespace

uint16_t crc16(const unsigned char* data, size_t size)
{
    static const Crc16Tables t = crc16Tables();
    uint16_t reg = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const unsigned char* b = data + i;
        reg = uint16_t(t[7][(reg >> 8) ^ b[0]] ^ t[6][(reg & 0xFF) ^ b[1]] ^ t[5][b[2]] ^ t[4][b[3]] ^ t[3][b[4]] ^
                       t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]]);
    }
    for (; i < size; ++i)
        reg = uint16_t((reg << 8) ^ t[0][((reg >> 8) ^ data[i]) & 0xFF]);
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
