#pragma once

#include "Common/nxtimestamp.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw1b.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace NxInrushTest {

constexpr long long INRUSH_TEST_HALF_CYCLE_NS = 10000000LL; // 50 Hz
constexpr long long INRUSH_TEST_FRAME_NS = 200000000LL;
// 20 ms / 512: 39,062.5 ns, which the board keeps in its frames as 39,063.
constexpr double INRUSH_TEST_SAMPLE_NS = 39062.5;
constexpr long long INRUSH_TEST_STEP_NS = 39063LL;
// 2024-03-05 14:07:10 UTC.
constexpr long long INRUSH_TEST_T0_NS = 1709647630LL * 1000000000LL;

inline Nx::NxTimeSpec inrushTestTime(long long ns)
{
    return Nx::NxTimeSpec(ns);
}

// Start of the 200 ms frame n.
inline long long inrushTestFrameStart(int n)
{
    return INRUSH_TEST_T0_NS + n * INRUSH_TEST_FRAME_NS;
}

// A half-cycle frame of 50 Hz frame n: slot i of every channel ends (i + 1) x 10 ms after
// the frame's start; all currents at `amperes`.
inline std::unique_ptr<NxFrameRaw::NxFrameRaw1b> inrushTestHalfCycles(int n, float amperes = 1.0f)
{
    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    const long long start = inrushTestFrameStart(n);
    for (unsigned i = 0; i < NxFrameRaw::NxFrameRaw1b::HALF_CYCLES; ++i) {
        const Nx::NxTimeSpec t = inrushTestTime(start + (i + 1) * INRUSH_TEST_HALF_CYCLE_NS);
        raw->AUtc.L1[i] = raw->AUtc.L2[i] = raw->AUtc.L3[i] = raw->AUtc.N[i] = t;
        raw->VUtc.L1[i] = raw->VUtc.L2[i] = raw->VUtc.L3[i] = raw->VUtc.N[i] = t;
        raw->UUtc.L1[i] = raw->UUtc.L2[i] = raw->UUtc.L3[i] = t;
        raw->Arms.L1[i] = raw->Arms.L2[i] = raw->Arms.L3[i] = raw->Arms.N[i] = amperes;
    }
    raw->UtcStart = inrushTestTime(start);
    raw->UtcEnd = inrushTestTime(start + INRUSH_TEST_FRAME_NS);
    return raw;
}

inline float* inrushTestArms(NxFrameRaw::NxFrameRaw1b& raw, int phase)
{
    return phase == 1 ? raw.Arms.L1 : phase == 2 ? raw.Arms.L2 : raw.Arms.L3;
}

inline NxAcquisition::NxFrame inrushTestFrame(NxFrameRaw::NxFrameRaw1b& raw)
{
    return NxAcquisition::NxFrame(NxFrameRaw::FRAME_1B, &raw, &NxAcquisition::NxFrame::nofree);
}

// Time of sample k of 50 Hz sample frame n, to the nanosecond: its sample 0 is taken at the
// frame's start, as the half-cycle frame's first half-cycle starts (the board's windows).
inline long long inrushTestSampleTime(int n, long long k)
{
    return inrushTestFrameStart(n) + std::llround(double(k) * INRUSH_TEST_SAMPLE_NS);
}

// Sample frame n of L1 at 50 Hz, stamped as the board stamps it: block b with the time of
// its sample 511 and the step rounded to the nanosecond; the first raw sample carries n so
// records can be told apart.
inline std::unique_ptr<NxFrameRaw::NxFrameRaw0A> inrushTestSamples(int n)
{
    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw0A>();
    for (unsigned b = 0; b < NxFrameRaw::NxFrameSample::CYCLES; ++b) {
        raw->LxUtcSamples[b] = inrushTestTime(inrushTestSampleTime(n, 512LL * b + 511));
        raw->LxUtcStepSamples[b] = inrushTestTime(INRUSH_TEST_STEP_NS);
    }
    raw->V.RawSamples[0] = int16_t(n);
    return raw;
}

} // namespace NxInrushTest
