/*
 * Pins two checksum routines to fixed values and checks the 32-bit one against a bit-by-bit
 * reference. Both take a running CRC as last argument and return the updated one, so a range can
 * be fed in consecutive pieces.
 */
#include "tools/Crc/nxcrc16.h"
#include "tools/Crc/nxcrc32.h"

#include <gtest/gtest.h>

#include <vector>

using NxTools::NxCrc::NxCrc32;

TEST(NxCrc32, TableEntries)
{
    NxCrc32::initTable();
    EXPECT_EQ(NxCrc32::tul_i_table[0], 0u);
    EXPECT_EQ(NxCrc32::tul_i_table[1], 0xCBF43926u);
    // Entry 2 shows the recurrence: the bit reaches the top after six shifts, the seventh leaves
    // 0xCBF43926, and the eighth gives 0x97E8724C ^ 0xCBF43926 = 0x5C1C4B6A.
    EXPECT_EQ(NxCrc32::tul_i_table[2], 0x5C1C4B6Au);
    EXPECT_EQ(NxCrc32::tul_i_table[255], 0xA17BDCDEu);
}

TEST(NxCrc32, CheckValues)
{
    NxCrc32::initTable();
    const unsigned char one = 0x01;
    EXPECT_EQ(NxCrc32::calculate(&one, 1, 0), 0xCBF43926u);
    EXPECT_EQ(NxCrc32::calculate("abc", 3, 0), 0xBA2CA810u);
    EXPECT_EQ(NxCrc32::calculate("123456789", 9, 0), 0x5798FD88u);
    const unsigned char header[] = {0, 0, 0, 0, 0x01, 0x15, 0x10, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(NxCrc32::calculate(header, sizeof header, 0), 0x3458E234u);
}

TEST(NxCrc32, PiecesAndEmptyRanges)
{
    NxCrc32::initTable();
    const unsigned int whole = NxCrc32::calculate("123456789", 9, 0x1234u);
    EXPECT_EQ(NxCrc32::calculate("6789", 4, NxCrc32::calculate("12345", 5, 0x1234u)), whole);
    // A zero or negative length must hand back the running CRC untouched.
    EXPECT_EQ(NxCrc32::calculate("x", 0, 0xABCDu), 0xABCDu);
    EXPECT_EQ(NxCrc32::calculate("x", -3, 0xABCDu), 0xABCDu);
}

namespace {
// The CRC by its definition, one bit at a time.
unsigned int crc32BitByBit(const unsigned char* data, int length, unsigned int crc)
{
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned int>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0xCBF43926u : (crc << 1);
    }
    return crc;
}
} // namespace

// Short ranges, the sixteen-byte steps and the four lanes of long ranges (from 1024 bytes).
TEST(NxCrc32, EveryLengthAndAlignmentMatchesTheDefinition)
{
    constexpr int longest = 1300;
    // The largest read is offset 7 plus 69000 bytes, which stays inside the 70000.
    std::vector<unsigned char> buffer(70000);
    unsigned int seed = 0x12345678u;
    for (auto& b : buffer) {
        // Unsigned wraparound with a fixed seed gives the same bytes on each run, so a failure can
        // be reproduced.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    for (unsigned int initial : {0u, 0xFFFFFFFFu, 0x9A3C5E71u}) {
        for (int align = 0; align < 8; ++align) {
            const unsigned char* p = buffer.data() + align;
            unsigned int expected = initial; // the definition over the first `length` bytes
            for (int length = 0; length <= longest; ++length) {
                ASSERT_EQ(NxCrc32::calculate(p, length, initial), expected)
                    << "length " << length << " alignment " << align << " initial " << initial;
                // Extends the reference by one byte per step instead of restarting it, which keeps
                // 1301 lengths affordable.
                expected = crc32BitByBit(p + length, 1, expected);
            }
            for (int length : {4095, 4096, 4097, 65536 + 13, 69000}) {
                ASSERT_EQ(NxCrc32::calculate(p, length, initial), crc32BitByBit(p, length, initial))
                    << "length " << length << " alignment " << align << " initial " << initial;
            }
        }
    }
}

TEST(NxCrc16, CheckValuesAndContinuation)
{
    using NxTools::NxCrc::NxCrc16;
    EXPECT_EQ(NxCrc16::calculate("123456789", 9), 0xBB3D);
    EXPECT_EQ(NxCrc16::calculate("A", 1), 0x30C0);
    EXPECT_EQ(NxCrc16::calculate(nullptr, 0), 0);
    // Starting from 0, zero bytes leave the CRC at 0, so their number goes unnoticed.
    const std::vector<unsigned char> zeros(72, 0);
    EXPECT_EQ(NxCrc16::calculate(zeros.data(), zeros.size()), 0);
    // Split anywhere, the same CRC.
    const char text[] = "123456789";
    // The cuts 0 and 9 make one of the two pieces empty.
    for (std::size_t cut = 0; cut <= 9; ++cut)
        EXPECT_EQ(NxCrc16::calculate(text + cut, 9 - cut, NxCrc16::calculate(text, cut)), 0xBB3D) << cut;
}
