/*
 * Lays out the packed sample frames of the three phases and of the neutral, so that their fields
 * sit at fixed byte offsets. One template serves the phases, which differ only in their type tag,
 * while the neutral has its own struct without a U block. Construction leaves the counters at zero
 * and marks the first-sample words invalid, and the assertions at the end stop the build when a
 * field moves.
 */
#pragma once

#include "FrameRaw/nxframesample.h"
#include "FrameRaw/nxframetype.h"

namespace NxFrameRaw {

#pragma pack(push, 1)

// Samples of V, A and U of one phase ("Frame0A" to "Frame0C").
template <NxFrameType Type> struct NxFrameRaw0x {
    static_assert(Type == FRAME_0A || Type == FRAME_0B || Type == FRAME_0C, "phase sample frames only");
    static constexpr NxFrameType FRAME_TYPE = Type;

    NxFrameHeaderSimple header;
    NxFrameSample V;
    NxFrameSample A;
    NxFrameSample U;
    uint16_t VxZeroCrossingSamples = 0;
    uint16_t AxZeroCrossingSamples = 0;
    uint16_t UxZeroCrossingSamples = 0;
    uint16_t reserved0 = 0;
    Nx::NxTimeSpec LxUtcSamples[NxFrameSample::CYCLES];
    Nx::NxTimeSpec LxUtcStepSamples[NxFrameSample::CYCLES];
    uint16_t reserved1[2] = {};
    // "TransFirstSampleVx", "Ax", "Ux", the same triple again, then six reserved words.
    uint32_t TransFirstSample[12];
    NxFrameTrailer trailer;

    // The words start as 0xFFFFFFFF, so an unset one can be told from a stored 0.
    NxFrameRaw0x() { fillInvalid(TransFirstSample, sizeof TransFirstSample); }
};

// Samples of VN and AN ("Frame0D").
struct NxFrameRaw0D {
    static constexpr NxFrameType FRAME_TYPE = FRAME_0D;

    NxFrameHeaderSimple header;
    NxFrameSample V;
    NxFrameSample A;
    uint16_t VxZeroCrossingSamples = 0;
    uint16_t AxZeroCrossingSamples = 0;
    Nx::NxTimeSpec LxUtcSamples[NxFrameSample::CYCLES];
    Nx::NxTimeSpec LxUtcStepSamples[NxFrameSample::CYCLES];
    uint16_t reserved[2] = {};
    // "TransFirstSampleVx", "Ax", the same pair again, then five reserved words.
    uint32_t TransFirstSample[9];
    NxFrameTrailer trailer;

    NxFrameRaw0D() { fillInvalid(TransFirstSample, sizeof TransFirstSample); }
};

#pragma pack(pop)

using NxFrameRaw0A = NxFrameRaw0x<FRAME_0A>;
using NxFrameRaw0B = NxFrameRaw0x<FRAME_0B>;
using NxFrameRaw0C = NxFrameRaw0x<FRAME_0C>;

// Checking 0A covers 0B and 0C, as the tag takes no space. The two time arrays hold 2 x 12 stamps
// of 8 bytes, 111056 to 111248, and reserved1 fills the 4 bytes up to 111252.
static_assert(sizeof(NxFrameRaw0A) == 111312 && offsetof(NxFrameRaw0A, A) == 37032 &&
                  offsetof(NxFrameRaw0A, U) == 74040 && offsetof(NxFrameRaw0A, LxUtcSamples) == 111056 &&
                  offsetof(NxFrameRaw0A, TransFirstSample) == 111252 && offsetof(NxFrameRaw0A, trailer) == 111300,
              "phase sample frame layout");
// Without U, its counter and reserved0 the times start 37008 + 2 + 2 = 37012 bytes earlier than in
// a phase frame.
static_assert(sizeof(NxFrameRaw0D) == 74288 && offsetof(NxFrameRaw0D, LxUtcSamples) == 74044 &&
                  offsetof(NxFrameRaw0D, TransFirstSample) == 74240 && offsetof(NxFrameRaw0D, trailer) == 74276,
              "neutral sample frame layout");

} // namespace NxFrameRaw
