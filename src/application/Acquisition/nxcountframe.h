#pragma once

#include "../FrameRaw/nxframetype.h"

#include <cstdint>

namespace NxAcquisition {

// The users of one acquired buffer. A plain value: the measurement side keeps a list of
// them. Two records are the same buffer when both address and type are equal.
class NxCountFrame {
public:
    NxCountFrame() = default;
    NxCountFrame(const void* frame, NxFrameRaw::NxFrameType type) : m_frame(frame), m_type(type) {}

    const void* getPtFrame() const { return m_frame; }
    uint8_t getCount() const { return m_count; }
    NxFrameRaw::NxFrameType frameType() const { return m_type; }

    // The new count (8-bit arithmetic).
    uint8_t incCount();
    // Stays at 0.
    void decCount();

    bool operator==(NxCountFrame const& other) const { return m_frame == other.m_frame && m_type == other.m_type; }
    bool operator!=(NxCountFrame const& other) const { return !(*this == other); }

private:
    const void* m_frame = nullptr;
    uint8_t m_count = 0;
    NxFrameRaw::NxFrameType m_type = NxFrameRaw::FRAME_0A;
};

} // namespace NxAcquisition
