#include "tools/Crc/nxcrc32.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace NxTools::NxCrc {

namespace {

constexpr unsigned int crc32Generator = 0xCBF43926u;

// Table k gives the effect of a byte followed by k zero bytes, so sixteen bytes are folded
// with sixteen independent look-ups.
struct NxCrc32Tables {
    unsigned int t[16][256]{};
};

constexpr NxCrc32Tables makeCrc32Tables()
{
    NxCrc32Tables tables;
    for (unsigned int i = 0; i < 256; ++i) {
        unsigned int r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ crc32Generator : (r << 1);
        tables.t[0][i] = r;
    }
    for (int k = 1; k < 16; ++k)
        for (unsigned int i = 0; i < 256; ++i) {
            const unsigned int previous = tables.t[k - 1][i];
            tables.t[k][i] = tables.t[0][previous >> 24] ^ (previous << 8);
        }
    return tables;
}

constexpr NxCrc32Tables crc32Tables = makeCrc32Tables();

inline unsigned int crc32Fold16(unsigned int crc, const unsigned char* p)
{
    const auto& t = crc32Tables.t;
    const unsigned int high = crc ^ (static_cast<unsigned int>(p[0]) << 24 | static_cast<unsigned int>(p[1]) << 16 |
                                     static_cast<unsigned int>(p[2]) << 8 | static_cast<unsigned int>(p[3]));
    return t[15][high >> 24] ^ t[14][(high >> 16) & 0xFFu] ^ t[13][(high >> 8) & 0xFFu] ^ t[12][high & 0xFFu] ^
           t[11][p[4]] ^ t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^ t[5][p[10]] ^ t[4][p[11]] ^
           t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]];
}

// a * b modulo the generator polynomial, in the register's bit order (bit 31 the highest power).
unsigned int crc32MulMod(unsigned int a, unsigned int b)
{
    unsigned int r = 0;
    for (int i = 31; i >= 0; --i) {
        r = (r & 0x80000000u) ? (r << 1) ^ crc32Generator : (r << 1);
        if ((b >> i) & 1u)
            r ^= a;
    }
    return r;
}

// The register after `bytes` zero bytes, from `crc`: crc * x^(8 * bytes).
unsigned int crc32Shift(unsigned int crc, std::size_t bytes)
{
    unsigned int power = 1u;      // x^0
    unsigned int square = 0x100u; // x^8
    for (; bytes; bytes >>= 1) {
        if (bytes & 1u)
            power = crc32MulMod(power, square);
        square = crc32MulMod(square, square);
    }
    return crc32MulMod(crc, power);
}

// Long ranges run as four interleaved lanes, each its own dependency chain, joined after:
// the CRC of A then B is the CRC of A shifted over B's length, XOR the CRC of B from 0.
constexpr std::size_t crc32Lanes = 4;
constexpr std::size_t crc32LaneMinimum = 256;

#if defined(__x86_64__)
// Carry-less multiplication folds 64-byte blocks into four 128-bit remainders congruent to
// the data modulo the generator, then into one block whose CRC the tables give: the
// register is XORed into the first four bytes, so folding starts from 0.
struct NxCrc32FoldConstants {
    unsigned long long by512High, by512Low, by128High, by128Low;
};

NxCrc32FoldConstants const& crc32FoldConstants()
{
    // x^n mod P for the high and low halves of a block moved n bits further.
    static const NxCrc32FoldConstants k{crc32Shift(1u, (512 + 64) / 8), crc32Shift(1u, 512 / 8),
                                        crc32Shift(1u, (128 + 64) / 8), crc32Shift(1u, 128 / 8)};
    return k;
}

__attribute__((target("pclmul,ssse3"))) inline __m128i crc32Load(const unsigned char* p)
{
    const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
}

__attribute__((target("pclmul,ssse3"))) inline __m128i crc32Fold(__m128i x, __m128i k)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00));
}

// Folds the whole 64-byte blocks of p (n >= 64): returns the register after them.
__attribute__((target("pclmul,ssse3"))) unsigned int crc32FoldBlocks(unsigned int crc, const unsigned char* p,
                                                                     std::size_t blocks)
{
    NxCrc32FoldConstants const& c = crc32FoldConstants();
    const __m128i k512 = _mm_set_epi64x(static_cast<long long>(c.by512High), static_cast<long long>(c.by512Low));
    const __m128i k128 = _mm_set_epi64x(static_cast<long long>(c.by128High), static_cast<long long>(c.by128Low));
    __m128i x0 = _mm_xor_si128(crc32Load(p), _mm_set_epi32(static_cast<int>(crc), 0, 0, 0));
    __m128i x1 = crc32Load(p + 16);
    __m128i x2 = crc32Load(p + 32);
    __m128i x3 = crc32Load(p + 48);
    for (std::size_t b = 1; b < blocks; ++b) {
        p += 64;
        x0 = _mm_xor_si128(crc32Fold(x0, k512), crc32Load(p));
        x1 = _mm_xor_si128(crc32Fold(x1, k512), crc32Load(p + 16));
        x2 = _mm_xor_si128(crc32Fold(x2, k512), crc32Load(p + 32));
        x3 = _mm_xor_si128(crc32Fold(x3, k512), crc32Load(p + 48));
    }
    x1 = _mm_xor_si128(crc32Fold(x0, k128), x1);
    x2 = _mm_xor_si128(crc32Fold(x1, k128), x2);
    x3 = _mm_xor_si128(crc32Fold(x2, k128), x3);
    // Back to the message's byte order for the tables.
    unsigned char last[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last),
                     _mm_shuffle_epi8(x3, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)));
    return crc32Fold16(0u, last);
}

bool crc32HasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return has;
}
#endif

} // namespace

const unsigned int (&NxCrc32::tul_i_table)[256] = crc32Tables.t[0];

void NxCrc32::initTable() {}

unsigned int NxCrc32::calculate(const void* data, int length, unsigned int crc)
{
    if (length <= 0 || data == nullptr)
        return crc;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t n = static_cast<std::size_t>(length);

#if defined(__x86_64__)
    if (n >= crc32LaneMinimum && crc32HasClmul()) {
        const std::size_t blocks = n / 64;
        crc = crc32FoldBlocks(crc, p, blocks);
        p += blocks * 64;
        n -= blocks * 64;
    }
#endif
    const std::size_t lane = (n / crc32Lanes) & ~std::size_t(15);
    if (lane >= crc32LaneMinimum) {
        unsigned int c[crc32Lanes] = {crc, 0, 0, 0};
        for (std::size_t i = 0; i < lane; i += 16)
            for (std::size_t k = 0; k < crc32Lanes; ++k)
                c[k] = crc32Fold16(c[k], p + k * lane + i);
        crc = c[0];
        for (std::size_t k = 1; k < crc32Lanes; ++k)
            crc = crc32Shift(crc, lane) ^ c[k];
        p += crc32Lanes * lane;
        n -= crc32Lanes * lane;
    }
    for (; n >= 16; n -= 16, p += 16)
        crc = crc32Fold16(crc, p);
    const auto& t0 = crc32Tables.t[0];
    for (; n > 0; --n, ++p)
        crc = t0[(*p ^ (crc >> 24)) & 0xFFu] ^ (crc << 8);
    return crc;
}

} // namespace NxTools::NxCrc
