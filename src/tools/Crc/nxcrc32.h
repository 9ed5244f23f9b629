#pragma once

namespace NxTools::NxCrc {

// CRC-32 of the recording files: MSB-first table, generator constant 0xCBF43926,
// no reflection, no final XOR, initial value chosen by the caller.
class NxCrc32 {
public:
    NxCrc32() = delete;

    static void initTable();
    // CRC of `length` bytes continued from `crc`; a length of 0 or less returns `crc`.
    static unsigned int calculate(const void* data, int length, unsigned int crc);

    static unsigned int tul_i_table[256];
};

} // namespace NxTools::NxCrc
