#pragma once

#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/nxprocessordisplay.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxContainer {
class NxContHarmonic;
}

namespace NxAcquisition {

// The harmonic screen: levels, phase angles and ratios of every channel from the 10/12-cycle
// aggregation in real-time mode 1 and from the 150/180-cycle aggregation in mode 2. Each
// aggregated frame carries everything a fill needs: it is published at once, nothing is held.
class NxProcessorHarmonic : public NxProcessorDisplay {
    Q_OBJECT
public:
    NxProcessorHarmonic(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorHarmonic() override;

    bool process(NxFrame& frame) override;

    void setMeasureHrmsToContainer(NxFrameRaw::NxAUV const& hrms, NxContainer::NxContHarmonic* container);
    void SetMeasureContainer1012C(NxFrameRaw::NxFrameRaw1a const& frame, NxFrameValuesFrom1012Cycles const& values,
                                  NxContainer::NxContHarmonic* container);
    void SetMeasureContainer150180C(NxFrameRaw::NxFrameRaw3 const& frame,
                                    NxFrameValuesFrom150180Cycles const& values,
                                    NxContainer::NxContHarmonic* container);

private:
    void fillCycleBlock(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues const& values,
                        NxContainer::NxContHarmonic* container);
};

} // namespace NxAcquisition
