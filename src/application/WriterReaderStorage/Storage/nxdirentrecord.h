#pragma once

#include <cstdint>
#include <cstring>
#include <dirent.h>

namespace NxWriterReaderStorage {

// One entry of a directory listing as readers find it: a 32-bit entry count at offset 0,
// then one 268-byte record per entry. The record is laid out here field by field, never
// copied from the host's own directory entry (whose layout differs between systems).
struct NxDirentRecord {
    static constexpr unsigned int SIZE = 268;
    static constexpr unsigned int COUNT_SIZE = 4;
    static constexpr unsigned int INODE = 0;  // u32
    static constexpr unsigned int NEXT = 4;   // s32, offset of the next entry
    static constexpr unsigned int LENGTH = 8; // u16, record length
    static constexpr unsigned int TYPE = 10;  // u8: 4 directory, 8 regular file
    static constexpr unsigned int NAME = 11;  // 256 bytes, NUL-terminated
    static constexpr unsigned int NAME_SIZE = 256;

    // Fills out[0..SIZE) from a directory entry (the name is cut to 255 bytes).
    static void build(struct dirent const& entry, unsigned char* out)
    {
        std::memset(out, 0, SIZE);
        const uint32_t inode = static_cast<uint32_t>(entry.d_ino);
        const int32_t next = static_cast<int32_t>(entry.d_off);
        const uint16_t length = static_cast<uint16_t>(SIZE);
        std::memcpy(out + INODE, &inode, 4);
        std::memcpy(out + NEXT, &next, 4);
        std::memcpy(out + LENGTH, &length, 2);
        out[TYPE] = static_cast<unsigned char>(entry.d_type);
        const size_t n = strnlen(entry.d_name, NAME_SIZE - 1);
        std::memcpy(out + NAME, entry.d_name, n);
    }

    static unsigned char type(unsigned char const* record) { return record[TYPE]; }
    static char const* name(unsigned char const* record) { return reinterpret_cast<char const*>(record + NAME); }
    static uint32_t inode(unsigned char const* record)
    {
        uint32_t v;
        std::memcpy(&v, record + INODE, 4);
        return v;
    }
    static unsigned char const* at(unsigned char const* firstRecord, unsigned int i) { return firstRecord + i * SIZE; }
};

} // namespace NxWriterReaderStorage
