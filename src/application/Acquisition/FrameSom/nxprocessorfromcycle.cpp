/*
 * Computes and accumulates the values that the aggregation processors hold between resets:
 * harmonic ratios in percent, their extremes, signalling extremes and spectrum maxima. A derived
 * process() looks at a reset flag and runs either an init step, which seeds the extremes from the
 * frame, or a minMax step, which folds the frame into them. The steps are static and work on the
 * record passed in; the object itself holds just the reset flags and the nominal frequency. Array
 * work goes through three helpers that count in floats, not bytes.
 */
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"

#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframecycleblock.h"
#include "tools/MinMax/nxminmax.h"

#include <cstring>

namespace NxAcquisition {

namespace {

// Uses memcpy because a float inside a packed record may sit at an address not aligned for one.
// The index counts floats: with 4-byte floats, index 3 reads bytes 12 to 15.
float loadFromCycle(unsigned char const* base, unsigned index)
{
    float v;
    std::memcpy(&v, base + index * sizeof v, sizeof v);
    return v;
}

void storeFromCycle(unsigned char* base, unsigned index, float v)
{
    std::memcpy(base + index * sizeof v, &v, sizeof v);
}

// Raw channels with a fundamental: every one but AN (3) and VN (10).
const unsigned tc_c_fromCyclePhaseChannels[NxFrameSomHarmRatioFun::CHANNELS] = {0, 1, 2, 4, 5, 6, 7, 8, 9};

} // namespace

// A flag bit set by one frame stays set through later calls: 0x1 followed by 0x4 leaves 0x5. The
// target flags must therefore hold meaningful values before the first call, since nothing here
// clears them.
void cumulateHeaderFlags(NxFrameRaw::NxFrameHeaderFull* into, NxFrameRaw::NxFrameHeaderFull const& from)
{
    into->word0 = from.word0;
    into->numFrame = from.numFrame;
    into->word4 = from.word4;
    for (unsigned i = 0; i < 2; ++i)
        into->Marking[i] |= from.Marking[i];
    for (unsigned i = 0; i < 11; ++i)
        into->Flag[i] |= from.Flag[i];
    std::memcpy(into->Reserved, from.Reserved, sizeof from.Reserved);
}

NxProcessorFromCycle::NxProcessorFromCycle(NxProcessorSrcBase* source) : NxProcessorSinkBase(source)
{
    NxConf::NxNominalFreq frequency;
    {
        // The inner scope ends the life of `conf` right after the copy, so the configuration is
        // not held while the members are set.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        frequency = conf->nominal(false)->nominalFreq();
    }
    setNominalFreq(frequency);
    setReset();
}

NxProcessorFromCycle::~NxProcessorFromCycle() = default;

bool NxProcessorFromCycle::process(NxFrame& frame)
{
    emitUseFrame(frame);
    emitUnuseFrame(frame);
    return true;
}

// Only raises the flags. The record keeps its old extremes until the next accepted frame runs the
// init step.
void NxProcessorFromCycle::setReset()
{
    m_resetRmsPeak = true;
    m_resetHarm = true;
    m_resetHarmMsv = true;
}

// Held extremes are not restarted by a frequency change; call setReset() as well if they should
// be.
void NxProcessorFromCycle::setNominalFreq(NxConf::NxNominalFreq const& frequency)
{
    m_nominalFreq = frequency;
    // Half cycles in a 10/12-cycle window: 10 cycles at 50 Hz give 20, 12 cycles at 60 Hz give 24.
    // Any value other than 50 Hz takes the 24 branch. The half-cycle processor uses this count to
    // limit the entries it reads.
    m_halfCycleCount = frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 20 : 24;
}

float NxProcessorFromCycle::harmonicRatio(float harm, float reference)
{
    // A marker is passed on unscaled, so it is still recognisable when the ratio tables are
    // folded.
    if (NxTools::NxMinMax::isMarker(harm))
        return harm;
    // Also keeps the division below from seeing a zero: a channel without signal gives 0 percent,
    // not infinity or NaN.
    if (NxTools::NxMinMax::isMarker(reference) || reference == 0.0f)
        return reference;
    // For example, a harmonic of 5 against a reference of 200 gives 2.5 percent.
    return harm / reference * 100.0f;
}

// Treats all arguments as flat runs of floats. Channel c must be at the same position in the
// harmonics, the interharmonics and the RMS values, because one index addresses all three.
void NxProcessorFromCycle::initHarmonicRatioRms(NxFrameRaw::NxHarm<128> const& harm,
                                                NxFrameRaw::NxHarm<127> const& interHarm, NxFrameSomHarmRatio* ratio,
                                                NxFrameRaw::NxAUV const& rms)
{
    auto const* h = reinterpret_cast<unsigned char const*>(&harm);
    auto const* ih = reinterpret_cast<unsigned char const*>(&interHarm);
    auto const* ref = reinterpret_cast<unsigned char const*>(&rms);
    auto* out = reinterpret_cast<unsigned char*>(ratio);
    // The output holds the harmonics of all channels first, then the interharmonics. With 11
    // channels the second part starts at 1408, so interharmonic 5 of channel 2 lands at 1408 + 2 *
    // 127 + 5 = 1667.
    const unsigned interStart = NxFrameSomHarmRatio::CHANNELS * 128;
    for (unsigned c = 0; c < NxFrameSomHarmRatio::CHANNELS; ++c) {
        const float r = loadFromCycle(ref, c);
        for (unsigned rank = 0; rank < 128; ++rank)
            storeFromCycle(out, c * 128 + rank, harmonicRatio(loadFromCycle(h, c * 128 + rank), r));
        for (unsigned g = 0; g < 127; ++g)
            storeFromCycle(out, interStart + c * 127 + g, harmonicRatio(loadFromCycle(ih, c * 127 + g), r));
    }
}

// Same output layout as the RMS variant but with nine channels, so the interharmonics start at 9 *
// 128 = 1152.
void NxProcessorFromCycle::initHarmonicRatioFund(NxFrameRaw::NxHarm<128> const& harm,
                                                 NxFrameRaw::NxHarm<127> const& interHarm,
                                                 NxFrameSomHarmRatioFun* ratio)
{
    auto const* h = reinterpret_cast<unsigned char const*>(&harm);
    auto const* ih = reinterpret_cast<unsigned char const*>(&interHarm);
    auto* out = reinterpret_cast<unsigned char*>(ratio);
    const unsigned interStart = NxFrameSomHarmRatioFun::CHANNELS * 128;
    for (unsigned k = 0; k < NxFrameSomHarmRatioFun::CHANNELS; ++k) {
        // `k` counts the output channels without gaps, `c` is the raw channel. For k = 3 the raw
        // channel is 4, since 3 has no fundamental: input is read from 4 * 128 = 512 on and
        // written from 3 * 128 = 384 on.
        const unsigned c = tc_c_fromCyclePhaseChannels[k];
        // Rank 1 of the same channel is the reference, so the ratio stored for rank 1 is 100
        // percent unless the fundamental is zero or a marker.
        const float r = loadFromCycle(h, c * 128 + 1);
        for (unsigned rank = 0; rank < 128; ++rank)
            storeFromCycle(out, k * 128 + rank, harmonicRatio(loadFromCycle(h, c * 128 + rank), r));
        for (unsigned g = 0; g < 127; ++g)
            storeFromCycle(out, interStart + k * 127 + g, harmonicRatio(loadFromCycle(ih, c * 127 + g), r));
    }
}

// `maximum` and `minimum` must already be seeded, which initCycleHarm does by copying the first
// frame's ratios into them.
void NxProcessorFromCycle::maxMinHarmonicRatioRms(NxFrameRaw::NxHarm<128> const& harm,
                                                  NxFrameRaw::NxHarm<127> const& interHarm,
                                                  NxFrameSomHarmRatio* current, NxFrameSomHarmRatio* maximum,
                                                  NxFrameSomHarmRatio* minimum, NxFrameRaw::NxAUV const& rms)
{
    // Must run before the folds, which read `current`; afterwards `current` keeps the ratios of
    // this frame.
    initHarmonicRatioRms(harm, interHarm, current, rms);
    // Counts the whole structure as floats, so harmonics and interharmonics are folded in one
    // pass. A member of another type added there would be folded as if it were floats.
    const unsigned count = sizeof(NxFrameSomHarmRatio) / sizeof(float);
    foldMax(maximum, current, count);
    foldMin(minimum, current, count);
}

// Counterpart for the fundamental ratios. It needs no RMS argument because the reference is taken
// from the harmonics themselves.
void NxProcessorFromCycle::maxMinHarmonicRatioFund(NxFrameRaw::NxHarm<128> const& harm,
                                                   NxFrameRaw::NxHarm<127> const& interHarm,
                                                   NxFrameSomHarmRatioFun* current, NxFrameSomHarmRatioFun* maximum,
                                                   NxFrameSomHarmRatioFun* minimum)
{
    initHarmonicRatioFund(harm, interHarm, current);
    const unsigned count = sizeof(NxFrameSomHarmRatioFun) / sizeof(float);
    foldMax(maximum, current, count);
    foldMin(minimum, current, count);
}

// The array length selects the overload, so the count matches the storage: 3 phases of 750 entries
// make 2250 floats per spectrum.
void NxProcessorFromCycle::initP2PP2N(NxFrameRaw::NxFrameL123Array<float, 750> const& p2p,
                                      NxFrameRaw::NxFrameL123Array<float, 750> const& p2n,
                                      NxFrameRaw::NxFrameL123Array<float, 750>* heldP2P,
                                      NxFrameRaw::NxFrameL123Array<float, 750>* heldP2N)
{
    copyValues(heldP2P, &p2p, 3 * 750);
    copyValues(heldP2N, &p2n, 3 * 750);
}

void NxProcessorFromCycle::initP2PP2N(NxFrameRaw::NxFrameL123Array<float, 752> const& p2p,
                                      NxFrameRaw::NxFrameL123Array<float, 752> const& p2n,
                                      NxFrameRaw::NxFrameL123Array<float, 752>* heldP2P,
                                      NxFrameRaw::NxFrameL123Array<float, 752>* heldP2N)
{
    copyValues(heldP2P, &p2p, 3 * 752);
    copyValues(heldP2N, &p2n, 3 * 752);
}

// Each entry has its own maximum, so a held spectrum can combine entries from different frames.
void NxProcessorFromCycle::maxP2PP2N(NxFrameRaw::NxFrameL123Array<float, 750> const& p2p,
                                     NxFrameRaw::NxFrameL123Array<float, 750> const& p2n,
                                     NxFrameRaw::NxFrameL123Array<float, 750>* heldP2P,
                                     NxFrameRaw::NxFrameL123Array<float, 750>* heldP2N)
{
    foldMax(heldP2P, &p2p, 3 * 750);
    foldMax(heldP2N, &p2n, 3 * 750);
}

void NxProcessorFromCycle::maxP2PP2N(NxFrameRaw::NxFrameL123Array<float, 752> const& p2p,
                                     NxFrameRaw::NxFrameL123Array<float, 752> const& p2n,
                                     NxFrameRaw::NxFrameL123Array<float, 752>* heldP2P,
                                     NxFrameRaw::NxFrameL123Array<float, 752>* heldP2N)
{
    foldMax(heldP2P, &p2p, 3 * 752);
    foldMax(heldP2N, &p2n, 3 * 752);
}

// After this step current, maximum and minimum ratios are equal. The spectra are folded instead of
// copied because their restart belongs to initCycleSignaling: a harmonic reset alone leaves the
// spectrum maxima in place.
void NxProcessorFromCycle::initCycleHarm(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values)
{
    // The ratios have to be computed before the two copies below take them as seeds.
    initHarmonicRatioRms(block.h, block.ih, &values->ratio, block.hrms);
    copyValues(&values->ratioMax, &values->ratio, sizeof values->ratio / sizeof(float));
    copyValues(&values->ratioMin, &values->ratio, sizeof values->ratio / sizeof(float));
    initHarmonicRatioFund(block.h, block.ih, &values->ratioFun);
    copyValues(&values->ratioFunMax, &values->ratioFun, sizeof values->ratioFun / sizeof(float));
    copyValues(&values->ratioFunMin, &values->ratioFun, sizeof values->ratioFun / sizeof(float));
    // A held maximum that skipped this frame would be wrong.
    maxP2PP2N(block.UBIN, block.VBIN, &values->UBINMax, &values->VBINMax);
}

// Folds the spectra on ordinary frames as well, which is why minMaxCycleSignaling leaves them out.
void NxProcessorFromCycle::minMaxCycleHarm(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values)
{
    maxMinHarmonicRatioRms(block.h, block.ih, &values->ratio, &values->ratioMax, &values->ratioMin, block.hrms);
    maxMinHarmonicRatioFund(block.h, block.ih, &values->ratioFun, &values->ratioFunMax, &values->ratioFunMin);
    maxP2PP2N(block.UBIN, block.VBIN, &values->UBINMax, &values->VBINMax);
}

// Seeds both extremes of the two signalling quantities, with 3 floats for U and 4 for V. It also
// restarts the spectrum maxima, so a signalling reset discards the spectra held so far.
void NxProcessorFromCycle::initCycleSignaling(NxFrameRaw::NxFrameCycleBlock const& block,
                                              NxFrameSomCycleValues* values)
{
    copyValues(&values->Ums1Max, &block.UMSV1, 3);
    copyValues(&values->Ums1Min, &block.UMSV1, 3);
    copyValues(&values->Vms1Max, &block.VMSV1, 4);
    copyValues(&values->Vms1Min, &block.VMSV1, 4);
    copyValues(&values->Ums2Max, &block.UMSV2, 3);
    copyValues(&values->Ums2Min, &block.UMSV2, 3);
    copyValues(&values->Vms2Max, &block.VMSV2, 4);
    copyValues(&values->Vms2Min, &block.VMSV2, 4);
    initP2PP2N(block.UBIN, block.VBIN, &values->UBINMax, &values->VBINMax);
}

// Expects extremes seeded by initCycleSignaling. The counts must match those used there, or part
// of a quantity would keep its seed.
void NxProcessorFromCycle::minMaxCycleSignaling(NxFrameRaw::NxFrameCycleBlock const& block,
                                                NxFrameSomCycleValues* values)
{
    foldMax(&values->Ums1Max, &block.UMSV1, 3);
    foldMin(&values->Ums1Min, &block.UMSV1, 3);
    foldMax(&values->Vms1Max, &block.VMSV1, 4);
    foldMin(&values->Vms1Min, &block.VMSV1, 4);
    foldMax(&values->Ums2Max, &block.UMSV2, 3);
    foldMin(&values->Ums2Min, &block.UMSV2, 3);
    foldMax(&values->Vms2Max, &block.VMSV2, 4);
    foldMin(&values->Vms2Min, &block.VMSV2, 4);
}

// Copies each entry into an aligned local because nxMinMeasure takes float pointers. Its first
// argument is the accumulator, and that alone is written back; a count of 0 changes nothing.
void NxProcessorFromCycle::foldMin(void* accumulated, void const* values, unsigned count)
{
    auto* acc = static_cast<unsigned char*>(accumulated);
    auto const* in = static_cast<unsigned char const*>(values);
    for (unsigned i = 0; i < count; ++i) {
        float a = loadFromCycle(acc, i);
        const float v = loadFromCycle(in, i);
        NxTools::NxMinMax::nxMinMeasure(&a, &v);
        storeFromCycle(acc, i, a);
    }
}

// Works entry by entry: for ordinary values, held {1, 5} and incoming {3, 2} leave {3, 5}.
void NxProcessorFromCycle::foldMax(void* accumulated, void const* values, unsigned count)
{
    auto* acc = static_cast<unsigned char*>(accumulated);
    auto const* in = static_cast<unsigned char const*>(values);
    for (unsigned i = 0; i < count; ++i) {
        float a = loadFromCycle(acc, i);
        const float v = loadFromCycle(in, i);
        NxTools::NxMinMax::nxMaxMeasure(&a, &v);
        storeFromCycle(acc, i, a);
    }
}

// The count is in floats, so 11 moves 44 bytes with 4-byte floats. memmove permits overlapping
// ranges.
void NxProcessorFromCycle::copyValues(void* to, void const* from, unsigned count)
{
    std::memmove(to, from, count * sizeof(float));
}

} // namespace NxAcquisition
