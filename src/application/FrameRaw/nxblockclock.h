#pragma once

#include "Common/nxtimestamp.h"

namespace NxFrameRaw {

// The sample times of a run of consecutive 512-sample blocks, as the board stamps them:
// each block with the time of its last sample (511) and with the step between two of its
// samples. The board keeps the step in whole nanoseconds (39,063 for the 39,062.5 of 50 Hz),
// which counted over a block drifts by a quarter of a microsecond: where the span between
// two neighbouring stamps agrees with the step, that span (512 steps) gives the step.
// The stamps and steps are read from bytes that need not be aligned (frames, payloads).
class NxBlockClock {
public:
    static constexpr long long SAMPLES_PER_BLOCK = 512;

    NxBlockClock(void const* stamps, void const* steps, int blocks);

    // Time of sample k of block b (k outside 0 to 511 counts on into the neighbouring
    // blocks at this block's step); false when b is not a block, the block has no step or
    // the time leaves 64 bits.
    bool sampleTime(int b, long long k, Nx::NxTimeSpec* out) const;
    // The sample of block b nearest to t, counted from the block's sample 0 (below 0 or above
    // 511 when t lies beyond the block); a time halfway between two samples goes to the later.
    bool nearestSample(int b, Nx::NxTimeSpec const& t, long long* k) const;
    // Half the block's step, rounded down: the reach of its first and last samples.
    bool halfStep(int b, long long* ns) const;

    Nx::NxTimeSpec stamp(int b) const;

private:
    // The block's step as `span` nanoseconds over `samples` samples.
    bool stepOf(int b, long long* span, long long* samples) const;

    unsigned char const* m_stamps;
    unsigned char const* m_steps;
    int m_blocks;
};

} // namespace NxFrameRaw
