#pragma once

#include "Common/nxtimestamp.h"
#include "FrameRaw/nxframeraw14.h"
#include "FrameRaw/nxframeraw15.h"
#include "nxsocframelayout.h"

#include <array>
#include <cstdint>

namespace NxAcquisition {

// Measures the front (30 % to 90 %) and the width (between the half-value crossings) of
// each surge pulse on the samples of its first triggered channel. No state.
class NxSurgeWindow {
public:
    static constexpr int SAMPLES = NxSocFrameLayout::SURGE_SAMPLES;
    static constexpr int TRIGGER_SAMPLE = NxSocFrameLayout::SURGE_TRIGGER_SAMPLE;
    static constexpr double SAMPLE_STEP_S = NxSocFrameLayout::SURGE_STEP_NS / 1e9;

    // Every block below the surge count of "Frame14": "PeakValue", "SurgeTValue" and
    // "SurgeTwValue" of its characteristic, when its pulse could be measured.
    void getPulseMeasInAllBlocks(NxFrameRaw::NxFrameRaw14 const& frame14, NxFrameRaw::NxFrameRaw15 const& frame15,
                                 std::array<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas, 4>& characs) const;
    bool getPulseMeasAtIndex(NxFrameRaw::NxFrameRaw14 const& frame14, NxFrameRaw::NxFrameRaw15 const& frame15,
                             unsigned block, NxFrameRaw::NxSurgeCharacWithPulseWidthMeas& charac) const;
    // x the peak value, t its time after the trigger in ns (0: unknown), the samples read as
    // signed with their scale. False, outputs untouched, when a level is never crossed.
    bool getPulseMeas(float x, uint64_t t, int16_t const* samples, float scale, Nx::NxTimeSpec* front,
                      Nx::NxTimeSpec* width) const;
};

} // namespace NxAcquisition
