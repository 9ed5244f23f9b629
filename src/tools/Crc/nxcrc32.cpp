#include "nxcrc32.h"

#include <cstddef>

namespace NxTools::NxCrc {

namespace {

// Table k gives the effect of a byte followed by k zero bytes, so eight bytes are folded
// with eight look-ups instead of eight dependent steps.
struct NxCrc32Tables {
    unsigned int t[8][256]{};
};

constexpr NxCrc32Tables makeCrc32Tables()
{
    constexpr unsigned int generator = 0xCBF43926u;
    NxCrc32Tables tables;
    for (unsigned int i = 0; i < 256; ++i) {
        unsigned int r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ generator : (r << 1);
        tables.t[0][i] = r;
    }
    for (int k = 1; k < 8; ++k)
        for (unsigned int i = 0; i < 256; ++i) {
            const unsigned int previous = tables.t[k - 1][i];
            tables.t[k][i] = tables.t[0][previous >> 24] ^ (previous << 8);
        }
    return tables;
}

constexpr NxCrc32Tables crc32Tables = makeCrc32Tables();

} // namespace

const unsigned int (&NxCrc32::tul_i_table)[256] = crc32Tables.t[0];

void NxCrc32::initTable() {}

unsigned int NxCrc32::calculate(const void* data, int length, unsigned int crc)
{
    if (length <= 0 || data == nullptr)
        return crc;
    const auto& t = crc32Tables.t;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t n = static_cast<std::size_t>(length);
    for (; n >= 8; n -= 8, p += 8) {
        const unsigned int high =
            crc ^ ((unsigned int)p[0] << 24 | (unsigned int)p[1] << 16 | (unsigned int)p[2] << 8 | (unsigned int)p[3]);
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFFu] ^ t[5][(high >> 8) & 0xFFu] ^ t[4][high & 0xFFu] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = t[0][(*p ^ (crc >> 24)) & 0xFFu] ^ (crc << 8);
    return crc;
}

} // namespace NxTools::NxCrc
