/*
 * Declares the stage that keeps half-cycle RMS and peak extremes in one record member. Each init
 * step overwrites its fields and the matching minMax step folds into them, so an init has to come
 * first after a reset.
 */
#pragma once

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"

namespace NxFrameRaw {
struct NxFrameRaw1b;
}

namespace NxAcquisition {

// Smallest and largest half-cycle RMS values and extreme half-cycle peaks per channel since
// the last RMS/peak reset, re-emitted with every "Frame1b".
class NxProcessorFromHalfCycle : public NxProcessorFromCycle {
public:
    explicit NxProcessorFromHalfCycle(NxProcessorSrcBase* source);
    ~NxProcessorFromHalfCycle() override;

    bool process(NxFrame& frame) override;

    void initFrameHalfCyclesRmsPeak(NxFrameRaw::NxFrameRaw1b const& frame);
    void minMaxFrameHalfCyclesRmsPeak(NxFrameRaw::NxFrameRaw1b const& frame);
    // Same step as the RmsPeak variant, since this record has no harmonic or signalling part.
    void initFrameHalfCycles(NxFrameRaw::NxFrameRaw1b const& frame) { initFrameHalfCyclesRmsPeak(frame); }
    void minMaxFrameHalfCycles(NxFrameRaw::NxFrameRaw1b const& frame) { minMaxFrameHalfCyclesRmsPeak(frame); }
    void setInitRmsValue(NxFrameRaw::NxFrameRaw1b const& frame);
    void setInitPeakValue(NxFrameRaw::NxFrameRaw1b const& frame);
    void setMinMaxRmsValue(NxFrameRaw::NxFrameRaw1b const& frame);
    void setMinMaxPeakValue(NxFrameRaw::NxFrameRaw1b const& frame);
    void setUtc(NxFrameRaw::NxFrameRaw1b const& frame);
    // Overwrites the record's flags, whereas setHeaderCumulateFlag merges into them; calling this
    // one second would drop the merged bits.
    void setHeader(NxFrameRaw::NxFrameRaw1b const& frame);
    void setHeaderCumulateFlag(NxFrameRaw::NxFrameRaw1b const& frame);

private:
    // Declared before m_som, whose constructor receives its address together with nofreeSom.
    NxFrameValuesFromHalfCycles m_record;
    NxFrameSom m_som;
};

} // namespace NxAcquisition
