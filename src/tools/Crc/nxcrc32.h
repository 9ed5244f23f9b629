#pragma once

namespace NxTools::NxCrc {

// CRC-32 of the recording files: MSB-first table, generator constant 0xCBF43926,
// no reflection, no final XOR, initial value chosen by the caller.
class NxCrc32 {
public:
    NxCrc32() = delete;

    // The tables are built at compile time, so any thread may compute from the start;
    // kept for the start-up code, which calls it before the recordings run.
    static void initTable();
    // CRC of `length` bytes continued from `crc`; a length of 0 or less returns `crc`.
    static unsigned int calculate(const void* data, int length, unsigned int crc);

    // Entry i: the CRC of the byte i from 0.
    static const unsigned int (&tul_i_table)[256];
};

} // namespace NxTools::NxCrc
