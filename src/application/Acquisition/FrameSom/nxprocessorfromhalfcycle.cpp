/*
 * Reduces each frame of half-cycle values to one extreme per channel and folds those into a record
 * kept since the last RMS/peak reset. The reduction happens in two stages: the local helpers scan
 * the half cycles within a frame into 11 floats, then the base class copies or folds these into
 * the record. The updated record is pushed after each accepted frame, together with that frame's
 * end time and header.
 */
#include "Acquisition/FrameSom/nxprocessorfromhalfcycle.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw1b.h"
#include "tools/MinMax/nxminmax.h"

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorFromHalfCycleLogger = NX_LOGGER("NxProcessorFromHalfCycle");

// Extreme of entries 0 to n - 1 of each channel of a per-channel array, folded with the
// marker rules from entry 0 on; `channels` arrays of `stride` floats follow one another.
void halfCycleExtremes(void const* arrays, unsigned channels, unsigned stride, int n, bool maximum, float* out)
{
    auto const* base = static_cast<unsigned char const*>(arrays);
    for (unsigned c = 0; c < channels; ++c) {
        float acc;
        // Entry 0 seeds the result whatever `n` is, so a channel yields a value even when n is 0
        // or 1.
        std::memcpy(&acc, base + c * stride * sizeof acc, sizeof acc);
        // Stops at the stride as well as at `n`, so a larger count cannot run into the next
        // channel. With n = 20, entries from 20 on are ignored.
        for (int i = 1; i < n && i < int(stride); ++i) {
            float v;
            std::memcpy(&v, base + (c * stride + unsigned(i)) * sizeof v, sizeof v);
            if (maximum)
                NxTools::NxMinMax::nxMaxMeasure(&acc, &v);
            else
                NxTools::NxMinMax::nxMinMeasure(&acc, &v);
        }
        out[c] = acc;
    }
}

// The 11 frame extremes of one quantity in the A, U, V order of an NxAUV.
void halfCycleAuv(void const* a, void const* u, void const* v, int n, bool maximum, float* out)
{
    const unsigned stride = NxFrameRaw::NxFrameRaw1b::HALF_CYCLES;
    // The 4 + 3 + 4 channels fill out[0] to out[3], out[4] to out[6] and out[7] to out[10], so
    // `out` needs room for 11 floats.
    halfCycleExtremes(a, 4, stride, n, maximum, out);
    halfCycleExtremes(u, 3, stride, n, maximum, out + 4);
    halfCycleExtremes(v, 4, stride, n, maximum, out + 7);
}

} // namespace

NxProcessorFromHalfCycle::NxProcessorFromHalfCycle(NxProcessorSrcBase* source)
    : NxProcessorFromCycle(source), m_som(FRAME_SOM_HALF_CYCLES, &m_record, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorFromHalfCycle");
}

NxProcessorFromHalfCycle::~NxProcessorFromHalfCycle() = default;

bool NxProcessorFromHalfCycle::process(NxFrame& frame)
{
    emitUseFrame(frame);
    if (frame.frameType() != NxFrameRaw::FRAME_1B) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorFromHalfCycleLogger, frame.frameType());
        return false;
    }
    m_som = frame;
    NxFrameRaw::NxFrameRaw1b const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw1b>();
    // The RMS/peak flag alone decides here. It is cleared after the seed, so the next frame is
    // folded.
    if (m_resetRmsPeak) {
        initFrameHalfCyclesRmsPeak(raw);
        m_resetRmsPeak = false;
    } else {
        minMaxFrameHalfCyclesRmsPeak(raw);
    }
    setUtc(raw);
    setHeader(raw);
    push(m_som);
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorFromHalfCycle::initFrameHalfCyclesRmsPeak(NxFrameRaw::NxFrameRaw1b const& frame)
{
    setInitRmsValue(frame);
    setInitPeakValue(frame);
}

void NxProcessorFromHalfCycle::minMaxFrameHalfCyclesRmsPeak(NxFrameRaw::NxFrameRaw1b const& frame)
{
    setMinMaxRmsValue(frame);
    setMinMaxPeakValue(frame);
}

// Scans the frame twice, once for each extreme, reusing the same local buffer; each result must be
// copied out before the next scan overwrites it.
void NxProcessorFromHalfCycle::setInitRmsValue(NxFrameRaw::NxFrameRaw1b const& frame)
{
    float values[11];
    halfCycleAuv(&frame.Arms, &frame.Urms, &frame.Vrms, halfCycleCount(), false, values);
    copyValues(&m_record.rmsMin, values, 11);
    halfCycleAuv(&frame.Arms, &frame.Urms, &frame.Vrms, halfCycleCount(), true, values);
    copyValues(&m_record.rmsMax, values, 11);
}

// Only the outer extremes are kept: the smallest negative peak and the largest positive peak.
void NxProcessorFromHalfCycle::setInitPeakValue(NxFrameRaw::NxFrameRaw1b const& frame)
{
    float values[11];
    halfCycleAuv(&frame.ApkMinus, &frame.UpkMinus, &frame.VpkMinus, halfCycleCount(), false, values);
    copyValues(&m_record.peakMinusMin, values, 11);
    halfCycleAuv(&frame.ApkPlus, &frame.UpkPlus, &frame.VpkPlus, halfCycleCount(), true, values);
    copyValues(&m_record.peakPlusMax, values, 11);
}

// Folding the frame's extreme gives the same result as folding its half cycles one by one. With a
// held minimum of 229 and half cycles of 231, 228 and 230, the frame gives 228, which becomes the
// new minimum.
void NxProcessorFromHalfCycle::setMinMaxRmsValue(NxFrameRaw::NxFrameRaw1b const& frame)
{
    float values[11];
    halfCycleAuv(&frame.Arms, &frame.Urms, &frame.Vrms, halfCycleCount(), false, values);
    foldMin(&m_record.rmsMin, values, 11);
    halfCycleAuv(&frame.Arms, &frame.Urms, &frame.Vrms, halfCycleCount(), true, values);
    foldMax(&m_record.rmsMax, values, 11);
}

// The minimum and maximum directions must match setInitPeakValue, as both write the same two
// record fields.
void NxProcessorFromHalfCycle::setMinMaxPeakValue(NxFrameRaw::NxFrameRaw1b const& frame)
{
    float values[11];
    halfCycleAuv(&frame.ApkMinus, &frame.UpkMinus, &frame.VpkMinus, halfCycleCount(), false, values);
    foldMin(&m_record.peakMinusMin, values, 11);
    halfCycleAuv(&frame.ApkPlus, &frame.UpkPlus, &frame.VpkPlus, halfCycleCount(), true, values);
    foldMax(&m_record.peakPlusMax, values, 11);
}

void NxProcessorFromHalfCycle::setUtc(NxFrameRaw::NxFrameRaw1b const& frame)
{
    m_record.UtcEnd = frame.UtcEnd;
}

// Replaces the header whole, so its flags describe the latest frame and not all frames folded into
// the extremes.
void NxProcessorFromHalfCycle::setHeader(NxFrameRaw::NxFrameRaw1b const& frame)
{
    m_record.header = frame.header;
}

// Unlike setHeader, keeps flag bits already in the record and adds those of this frame.
void NxProcessorFromHalfCycle::setHeaderCumulateFlag(NxFrameRaw::NxFrameRaw1b const& frame)
{
    cumulateHeaderFlags(&m_record.header, frame.header);
}

} // namespace NxAcquisition
