#pragma once

#include "Acquisition/nxprocessordisplay.h"

namespace NxContainer {
class NxContWaveFresnel;
}

namespace NxAcquisition {

// The phasor diagram: fundamentals, phase angles, voltage-current shifts and unbalance from
// Frame1a (mode 1) or Frame3 (mode 2), published with each such frame. Holds no frame.
class NxProcessorWaveFormFresnel : public NxProcessorDisplay {
public:
    NxProcessorWaveFormFresnel(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorWaveFormFresnel() override;

    bool process(NxFrame& frame) override;

    // Order 1 of each of the 11 harmonic blocks (128 orders, in block order) at `offset`.
    static void setFundamentalContainer(void const* raw, unsigned offset, NxContainer::NxContWaveFresnel* container);
    void SetMeasureContainer1012C(NxFrame const& frame1a, NxContainer::NxContWaveFresnel* container);
    void SetMeasureContainer150180C(NxFrame const& frame3, NxContainer::NxContWaveFresnel* container);

private:
    // Frame3 holds the Frame1a values 32 bytes further on, after its header words and flicker.
    void fill(void const* raw, unsigned shift, Nx::NxTimeSpec const& time, NxContainer::NxContWaveFresnel* container);
};

} // namespace NxAcquisition
