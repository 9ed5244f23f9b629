// The parts of an inrush reader input (nx_inrush_reader_fuzz.cpp): up to five, each a 16-bit
// little-endian length then its bytes (0xFFFF takes the rest), the capture's RMS file and
// waveform file last. A closed capture file's header carries the CRC of its fields, which the
// extractor checks before it reads a payload: an input whose header CRCs are renewed as the
// writer computes them reaches the payload code.
#pragma once

#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace NxFuzz {

constexpr int INRUSH_PARTS = 5;
// Parts 3 and 4: "RMS.icd" and "L1.icw".
constexpr int INRUSH_FIRST_CAPTURE_PART = 3;

struct InrushPart {
    size_t at = 0; // first byte of the part's bytes
    size_t length = 0;
    bool present = false;
};

inline void inrushParts(const uint8_t* data, size_t size, InrushPart (&parts)[INRUSH_PARTS])
{
    size_t at = 0;
    for (InrushPart& part : parts) {
        part = InrushPart();
        if (at + 2 > size)
            break;
        size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8;
        length = length == 0xFFFF ? size - at - 2 : std::min(length, size - at - 2);
        part = InrushPart{at + 2, length, true};
        at += 2 + length;
    }
}

// The header CRC a closed capture file of the 62-byte form would carry for its fields, as
// the writer computes it; false for a part without such a header (cut, still open, old form).
inline bool inrushHeaderCrc(const uint8_t* bytes, size_t length, uint32_t* crc)
{
    using NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;
    NxHeaderInrushBinaryFile header;
    if (length < size_t(NxHeaderInrushBinaryFile::SIZE) || !header.fromArray(bytes, int(length)) ||
        header.size() != NxHeaderInrushBinaryFile::SIZE || header.getPayloadNumber() == 0xFFFFFFFFu)
        return false;
    *crc = header.computeCrc();
    return true;
}

// Whether every closed capture file of the input carries its right header CRC, and how many
// such files it holds.
inline bool inrushHeaderCrcsRight(const uint8_t* data, size_t size, int* closedFiles = nullptr)
{
    InrushPart parts[INRUSH_PARTS];
    inrushParts(data, size, parts);
    bool right = true;
    int closed = 0;
    for (int p = INRUSH_FIRST_CAPTURE_PART; p < INRUSH_PARTS; ++p) {
        uint32_t crc = 0;
        if (!parts[p].present || !inrushHeaderCrc(data + parts[p].at, parts[p].length, &crc))
            continue;
        ++closed;
        right = right && qFromLittleEndian<quint32>(data + parts[p].at + 54) == crc;
    }
    if (closedFiles)
        *closedFiles = closed;
    return right;
}

// Writes the right header CRC into every closed capture file of the input.
inline void renewInrushHeaderCrcs(uint8_t* data, size_t size)
{
    InrushPart parts[INRUSH_PARTS];
    inrushParts(data, size, parts);
    for (int p = INRUSH_FIRST_CAPTURE_PART; p < INRUSH_PARTS; ++p) {
        uint32_t crc = 0;
        if (parts[p].present && inrushHeaderCrc(data + parts[p].at, parts[p].length, &crc))
            qToLittleEndian<quint32>(crc, data + parts[p].at + 54);
    }
}

} // namespace NxFuzz
