/*
 * Declares the stage that keeps running extremes over 150/180-cycle frames. Its peak, harmonic and
 * signalling steps come in init and minMax pairs, one pair for each reset flag of
 * NxProcessorFromCycle. The results live in one member record, a type that NxProcessorHarmonic
 * reads back through the SOM to fill its display.
 */
#pragma once

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"

namespace NxFrameRaw {
struct NxFrameRaw3;
}

namespace NxAcquisition {

// The 10/12-cycle aggregation done on every "Frame3", with the extreme peaks since the last
// RMS/peak reset.
class NxProcessorFrom150180C : public NxProcessorFromCycle {
public:
    explicit NxProcessorFrom150180C(NxProcessorSrcBase* source);
    ~NxProcessorFrom150180C() override;

    bool process(NxFrame& frame) override;

    void initframe150180Cycles(NxFrameRaw::NxFrameRaw3 const& frame);
    void minMaxframe150180Cycles(NxFrameRaw::NxFrameRaw3 const& frame);
    // For this frame type the RMS/peak step covers peaks alone, whereas the half-cycle processor
    // starts RMS extremes in the same step.
    void initFrame150180CyclesRmsPeak(NxFrameRaw::NxFrameRaw3 const& frame) { setInitPeakValue(frame); }
    void minMaxFrame150180CyclesRmsPeak(NxFrameRaw::NxFrameRaw3 const& frame) { setMinMaxPeakValue(frame); }
    void setInitPeakValue(NxFrameRaw::NxFrameRaw3 const& frame);
    void setMinMaxPeakValue(NxFrameRaw::NxFrameRaw3 const& frame);
    void initFrame150180CyclesHarm(NxFrameRaw::NxFrameRaw3 const& frame);
    void minMaxFrame150180CyclesHarm(NxFrameRaw::NxFrameRaw3 const& frame);
    void initFrame150180CyclesMainSignaling(NxFrameRaw::NxFrameRaw3 const& frame);
    // Reads Frame3's own signalling block.
    void minMaxFrame150180CyclesMainSignaling(NxFrameRaw::NxFrameRaw3 const& frame);
    void setUtc(NxFrameRaw::NxFrameRaw3 const& frame);
    void setHeader(NxFrameRaw::NxFrameRaw3 const& frame);

private:
    // Keep this ahead of m_som: members are destroyed in reverse order, so the record outlives the
    // SOM.
    NxFrameValuesFrom150180Cycles m_record;
    NxFrameSom m_som;
};

} // namespace NxAcquisition
