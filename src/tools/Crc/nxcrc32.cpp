#include "nxcrc32.h"

namespace NxTools::NxCrc {

unsigned int NxCrc32::tul_i_table[256];

void NxCrc32::initTable()
{
    constexpr unsigned int generator = 0xCBF43926u;
    for (unsigned int i = 0; i < 256; ++i) {
        unsigned int r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ generator : (r << 1);
        tul_i_table[i] = r;
    }
}

unsigned int NxCrc32::calculate(const void* data, int length, unsigned int crc)
{
    if (length <= 0 || data == nullptr)
        return crc;
    if (tul_i_table[1] == 0)
        initTable(); // never compute from an empty table
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < length; ++i)
        crc = tul_i_table[(bytes[i] ^ (crc >> 24)) & 0xFFu] ^ (crc << 8);
    return crc;
}

} // namespace NxTools::NxCrc
