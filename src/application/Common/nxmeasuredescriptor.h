#pragma once

#include <QString>
#include <cstdint>

namespace NxSerializer {

// Description of one measure for the JSON writer of measures: key, unit, element type,
// packed count word and storage length in elements.
struct st_MP {
    static constexpr std::uint32_t COUNT_MASK = 0xFFFFu;
    static constexpr int FIRST_RANK_SHIFT = 16; // 7 bits
    static constexpr int LAST_RANK_SHIFT = 23;  // 8 bits
    static constexpr std::uint32_t INTER_HARMONIC_BIT = 0x80000000u;

    const char* name;  // "L1", "N", "S", "A1" ...
    QString unit;      // empty when none; "timespec"/"timestep" selects the time form of "UnicodeString"
    const char* type;  // "float", "double", "int16", "uint16", "flag16", "Boolean", "UnicodeString"
    std::uint32_t shape; // bits 0-15 count, 16-22 first rank, 23-30 last rank, 31 inter-harmonic ranks
    std::int32_t sizeMax; // elements reserved for the measure; the writer steps by it

    static constexpr std::uint32_t makeShape(std::uint16_t count, unsigned firstRank = 0, unsigned lastRank = 0,
                                            bool interHarmonic = false)
    {
        return std::uint32_t(count) | (std::uint32_t(firstRank & 0x7Fu) << FIRST_RANK_SHIFT) |
               (std::uint32_t(lastRank & 0xFFu) << LAST_RANK_SHIFT) | (interHarmonic ? INTER_HARMONIC_BIT : 0u);
    }

    std::uint16_t nbValue() const { return std::uint16_t(shape & COUNT_MASK); }
    unsigned firstRank() const { return (shape >> FIRST_RANK_SHIFT) & 0x7Fu; }
    unsigned lastRank() const { return (shape >> LAST_RANK_SHIFT) & 0xFFu; }
    bool interHarmonic() const { return (shape & INTER_HARMONIC_BIT) != 0; }
    // Ranks are meant only when some bit above the count is set.
    bool hasRankRange() const { return shape > COUNT_MASK; }

    void setNbValue(std::uint16_t count) { shape = (shape & ~COUNT_MASK) | count; }
    void setRankRange(unsigned first, unsigned last, bool inter)
    {
        shape = makeShape(nbValue(), first, last, inter);
    }
    void clearRankRange() { shape &= COUNT_MASK; }
};

} // namespace NxSerializer
