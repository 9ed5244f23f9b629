/*
 * Turns the raw samples of a surge into a front time and a pulse width. getPulseMeasInAllBlocks
 * chooses how many blocks to treat, getPulseMeasAtIndex takes the channel and its peak from
 * Frame14 and the matching samples from Frame15, and getPulseMeas searches outwards from the peak.
 * A block that cannot be measured keeps the characteristic its caller passed in.
 */
#include "Acquisition/Transient/nxsurgewindow.h"

#include <algorithm>
#include <cstring>

namespace NxAcquisition {

namespace {

// Whether a sample lies beyond a level on the pulse's side of zero: below it for a positive
// pulse, above it for a negative one.
bool surgeWindowInside(int16_t sample, int16_t level, bool positive)
{
    // Strict on both sides: a sample equal to the level is not yet a crossing.
    return positive ? sample < level : sample > level;
}

} // namespace

void NxSurgeWindow::getPulseMeasInAllBlocks(NxFrameRaw::NxFrameRaw14 const& frame14,
                                            NxFrameRaw::NxFrameRaw15 const& frame15,
                                            std::array<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas, 4>& characs) const
{
    uint32_t word = 0;
    static_assert(sizeof frame14.reserved == sizeof word, "surge count word");
    std::memcpy(&word, frame14.reserved, sizeof word);
    // Only the low 16 bits count, read as signed: 0xFFFF is -1 and so measures no block, and a
    // count above BLOCKS stops at BLOCKS.
    const int count = std::clamp<int>(int16_t(word), 0, int(NxFrameRaw::NxFrameRaw14::BLOCKS));
    for (int b = 0; b < count; ++b)
        getPulseMeasAtIndex(frame14, frame15, unsigned(b), characs[size_t(b)]);
}

bool NxSurgeWindow::getPulseMeasAtIndex(NxFrameRaw::NxFrameRaw14 const& frame14,
                                        NxFrameRaw::NxFrameRaw15 const& frame15, unsigned block,
                                        NxFrameRaw::NxSurgeCharacWithPulseWidthMeas& charac) const
{
    if (block >= NxFrameRaw::NxFrameRaw14::BLOCKS)
        return false;
    const int c = std::clamp(frame14.getTrigChannel(frame14.block[block]), 0, 3);
    const float x = frame14.getPeakValue(block, uint16_t(c));
    const uint64_t t = frame14.getPeakTime(block, uint16_t(c));
    NxFrameRaw::NxChannelRawSurge const& channel = frame15.surge[block].channel[c];
    Nx::NxTimeSpec front, width;
    if (!getPulseMeas(x, t, channel.RawSamples, channel.ScaleSamples, &front, &width))
        return false;
    charac.PeakValue = x;
    charac.SurgeTValue = front;
    charac.SurgeTwValue = width;
    return true;
}

bool NxSurgeWindow::getPulseMeas(float x, uint64_t t, int16_t const* s, float scale, Nx::NxTimeSpec* front,
                                 Nx::NxTimeSpec* width) const
{
    const uint64_t idx = t / 500;
    int p = TRIGGER_SAMPLE;
    float g = 0;
    // With a usable peak, x goes back to raw sample units and t becomes an offset from the
    // trigger: 1200 gives 2. Otherwise the peak is looked for in the samples.
    if (x != 0 && idx != 0 && scale != 0 && TRIGGER_SAMPLE + idx < uint64_t(SAMPLES)) {
        g = x / scale;
        p = TRIGGER_SAMPLE + int(idx);
    } else {
        const bool rising = x > 0;
        // Equal neighbours keep the walk going, so a flat top ends on its last sample.
        while (p + 1 < SAMPLES && (rising ? s[p + 1] >= s[p] : s[p + 1] <= s[p]))
            ++p;
        g = s[p];
    }
    const auto l30 = int16_t(g * 3.0f / 10.0f);
    const auto l90 = int16_t(g * 9.0f / 10.0f);
    const auto l50 = int16_t(g * 0.5f);
    const bool positive = g > 0;

    int q30 = -1, q50f = -1, q90 = -1, q50t = -1;
    // Walking back from the peak, the 30 % test comes first and ends the search. For 0, 200, 600,
    // 1000, 700, 400 with g at 1000, q90 is 2 and q30 is 1; q50f stays -1 and takes q30 below. The
    // forward walk gives q50t 5, so the front is one step and the width four.
    for (int i = p; i >= 0; --i) {
        if (surgeWindowInside(s[i], l30, positive)) {
            q30 = i;
            break;
        }
        if (q50f < 0 && surgeWindowInside(s[i], l50, positive))
            q50f = i;
        if (q90 < 0 && surgeWindowInside(s[i], l90, positive))
            q90 = i;
    }
    for (int i = p; i < SAMPLES; ++i)
        if (surgeWindowInside(s[i], l50, positive)) {
            q50t = i;
            break;
        }
    if (q30 < 0 || q50t < 0)
        return false;
    // A front steeper than a sample crosses the higher levels at the same sample as 30 %.
    if (q90 < 0)
        q90 = q30;
    if (q50f < 0)
        q50f = q30;
    *front = Nx::NxTimeSpec(double(q90 - q30) * SAMPLE_STEP_S);
    *width = Nx::NxTimeSpec(double(q50t - q50f) * SAMPLE_STEP_S);
    return true;
}

} // namespace NxAcquisition
