/*
 * Declares a processor that owns one record of running 10/12-cycle extremes and sends it on
 * through a non-owning frame wrapper. Its process method chooses the init or the min/max variant
 * for each group, driven by inherited reset flags.
 */
#pragma once

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"

namespace NxFrameRaw {
struct NxFrameRaw1a;
}

namespace NxAcquisition {

// Harmonic ratios with their extremes, signalling-voltage extremes and held voltage
// spectrum maxima of the 10/12-cycle values, re-emitted with every "Frame1a".
class NxProcessorFrom1012C : public NxProcessorFromCycle {
public:
    explicit NxProcessorFrom1012C(NxProcessorSrcBase* source);
    ~NxProcessorFrom1012C() override;

    bool process(NxFrame& frame) override;

    void initFrame1012Cycles(NxFrameRaw::NxFrameRaw1a const& frame);
    void minMaxFrame1012Cycles(NxFrameRaw::NxFrameRaw1a const& frame);
    // Init replaces the held extremes, while the minMax counterpart compares with what the record
    // already holds, so an init has to come first.
    void initFrame1012CyclesHarm(NxFrameRaw::NxFrameRaw1a const& frame);
    void minMaxFrame1012CyclesHarm(NxFrameRaw::NxFrameRaw1a const& frame);
    void initFrame1012CyclesMainSignaling(NxFrameRaw::NxFrameRaw1a const& frame);
    void minMaxFrame1012CyclesMainSignaling(NxFrameRaw::NxFrameRaw1a const& frame);
    void setUtc(NxFrameRaw::NxFrameRaw1a const& frame);
    void setHeader(NxFrameRaw::NxFrameRaw1a const& frame);
    void setHeaderCumulateFlag(NxFrameRaw::NxFrameRaw1a const& frame);

private:
    // Declared before m_som, which keeps a bare pointer to it, so the record is destroyed after
    // the wrapper.
    NxFrameValuesFrom1012Cycles m_record;
    NxFrameSom m_som;
};

} // namespace NxAcquisition
