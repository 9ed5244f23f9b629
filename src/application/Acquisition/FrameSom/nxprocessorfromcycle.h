#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomharmratio.h"

#include <log4cplus/logger.h>

#include <string>

namespace NxFrameRaw {
struct NxFrameCycleBlock;
struct NxFrameHeaderFull;
} // namespace NxFrameRaw

namespace NxAcquisition {

struct NxFrameSomCycleValues;

// Copies word0, numFrame, word4 and Reserved of the header and ORs its thirteen flag words
// (Marking and Flag) into those of `into`.
void cumulateHeaderFlags(NxFrameRaw::NxFrameHeaderFull* into, NxFrameRaw::NxFrameHeaderFull const& from);

// Common base of the aggregation processors: from the first frame after a reset, every value
// of their record is the extreme (or held maximum) of that value over the frames since.
// Runs in the measurement thread only; the configuration is read at construction.
class NxProcessorFromCycle : public NxProcessorSrcBase, public NxProcessorSinkBase {
public:
    // Takes the configuration lock: do not build one while holding the configuration wrapper.
    explicit NxProcessorFromCycle(NxProcessorSrcBase* source);
    ~NxProcessorFromCycle() override;

    // Base behaviour: the frame is used and released at once, nothing is pushed.
    bool process(NxFrame& frame) override;

    void setResetRmsPeak() { m_resetRmsPeak = true; }
    void setResetHarm() { m_resetHarm = true; }
    void setResetHarmMsv() { m_resetHarmMsv = true; }
    void setReset();

    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    void setNominalFreq(NxConf::NxNominalFreq const& frequency);

    // Ratios of one frame in percent of the channel's RMS value (11 channels).
    static void initHarmonicRatioRms(NxFrameRaw::NxHarm<128> const& harm, NxFrameRaw::NxHarm<127> const& interHarm,
                                     NxFrameSomHarmRatio* ratio, NxFrameRaw::NxAUV const& rms);
    // Ratios in percent of the fundamental of the nine phase channels.
    static void initHarmonicRatioFund(NxFrameRaw::NxHarm<128> const& harm, NxFrameRaw::NxHarm<127> const& interHarm,
                                      NxFrameSomHarmRatioFun* ratio);
    static void maxMinHarmonicRatioRms(NxFrameRaw::NxHarm<128> const& harm, NxFrameRaw::NxHarm<127> const& interHarm,
                                       NxFrameSomHarmRatio* current, NxFrameSomHarmRatio* maximum,
                                       NxFrameSomHarmRatio* minimum, NxFrameRaw::NxAUV const& rms);
    static void maxMinHarmonicRatioFund(NxFrameRaw::NxHarm<128> const& harm, NxFrameRaw::NxHarm<127> const& interHarm,
                                        NxFrameSomHarmRatioFun* current, NxFrameSomHarmRatioFun* maximum,
                                        NxFrameSomHarmRatioFun* minimum);

    static void initP2PP2N(NxFrameRaw::NxFrameL123Array<float, 750> const& p2p,
                           NxFrameRaw::NxFrameL123Array<float, 750> const& p2n,
                           NxFrameRaw::NxFrameL123Array<float, 750>* heldP2P,
                           NxFrameRaw::NxFrameL123Array<float, 750>* heldP2N);
    static void initP2PP2N(NxFrameRaw::NxFrameL123Array<float, 752> const& p2p,
                           NxFrameRaw::NxFrameL123Array<float, 752> const& p2n,
                           NxFrameRaw::NxFrameL123Array<float, 752>* heldP2P,
                           NxFrameRaw::NxFrameL123Array<float, 752>* heldP2N);
    static void maxP2PP2N(NxFrameRaw::NxFrameL123Array<float, 750> const& p2p,
                          NxFrameRaw::NxFrameL123Array<float, 750> const& p2n,
                          NxFrameRaw::NxFrameL123Array<float, 750>* heldP2P,
                          NxFrameRaw::NxFrameL123Array<float, 750>* heldP2N);
    static void maxP2PP2N(NxFrameRaw::NxFrameL123Array<float, 752> const& p2p,
                          NxFrameRaw::NxFrameL123Array<float, 752> const& p2n,
                          NxFrameRaw::NxFrameL123Array<float, 752>* heldP2P,
                          NxFrameRaw::NxFrameL123Array<float, 752>* heldP2N);

    // Ratio of one entry: a marker of h, then of r, wins; r = 0 gives 0; else h / r * 100.
    static float harmonicRatio(float harm, float reference);

protected:
    // Records are packed: their floats are read and written through byte ranges of
    // `count` consecutive floats, never through pointers to packed members.
    static void foldMin(void* accumulated, void const* values, unsigned count);
    static void foldMax(void* accumulated, void const* values, unsigned count);
    static void copyValues(void* to, void const* from, unsigned count);

    // The harmonic, spectrum and signalling steps shared by the 10/12 and 150/180-cycle records.
    static void initCycleHarm(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values);
    static void minMaxCycleHarm(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values);
    static void initCycleSignaling(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values);
    static void minMaxCycleSignaling(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues* values);

    int halfCycleCount() const { return m_halfCycleCount; }

    bool m_resetRmsPeak = true;
    bool m_resetHarm = true;
    bool m_resetHarmMsv = true;

private:
    NxConf::NxNominalFreq m_nominalFreq;
    int m_halfCycleCount = 20;
};

} // namespace NxAcquisition
