#pragma once

#include "FrameRaw/nxframe.h"

#include <array>

namespace NxAcquisition {

// The sample frames the waveform processor keeps: the newest and the one before of each of
// Frame0A to Frame0D, and the newest Frame3. Slots are empty (null data) until filled.
class NxProcessorWaveformSinkCtx {
public:
    static constexpr unsigned SAMPLE_TYPES = 4;

    NxProcessorWaveformSinkCtx();

    // Sample type 0 to 3 (Frame0A to Frame0D).
    NxFrame& current(unsigned type) { return m_current[type]; }
    NxFrame& previous(unsigned type) { return m_previous[type]; }
    NxFrame& frame3() { return m_frame3; }

    // All eight sample slots hold a frame.
    bool isAllFrame0xFilled() const;
    // The four current (previous) sample frames carry one time stamp; the slots must be filled.
    bool isAllCurrentFrame0xSameTimeStamping() const;
    bool isAllOldFrame0xSameTimeStamping() const;

    // Time stamp of a filled sample frame.
    static Nx::NxTimeSpec sampleTime(NxFrame const& frame);

private:
    bool sameTimeStamping(std::array<NxFrame, SAMPLE_TYPES> const& frames, const char* generation) const;

    std::array<NxFrame, SAMPLE_TYPES> m_current;
    std::array<NxFrame, SAMPLE_TYPES> m_previous;
    NxFrame m_frame3;
};

} // namespace NxAcquisition
