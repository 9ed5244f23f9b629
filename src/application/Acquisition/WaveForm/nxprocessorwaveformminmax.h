#pragma once

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/nxprocessordisplay.h"

namespace NxContainer {
class NxContWaveMinMax;
}

namespace NxFrameRaw {
struct NxAUV;
}

namespace NxAcquisition {

struct NxFrameValuesFrom1012Cycles;
struct NxFrameValuesFrom150180Cycles;
struct NxFrameValuesFromHalfCycles;

// RMS with its half-cycle extremes and the peaks: the half-cycle aggregate paired with the
// 10/12-cycle aggregate (mode 1) or with the 150/180-cycle aggregate (mode 2).
class NxProcessorWaveFormMinMax : public NxProcessorDisplay {
public:
    NxProcessorWaveFormMinMax(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorWaveFormMinMax() override;

    // Takes Frame1a, Frame3 and Frame1b as the aggregation processors push them, with their
    // aggregated values.
    bool process(NxFrame& frame) override;

    // One 11-value block into one quantity.
    static void setMeasureRmsToContainer(NxFrameRaw::NxAUV const& block, NxContainer::NxContWaveMinMax* container);
    static void setMeasureMaxRmsToContainer(NxFrameRaw::NxAUV const& block, NxContainer::NxContWaveMinMax* container);
    static void setMeasureMinRmsToContainer(NxFrameRaw::NxAUV const& block, NxContainer::NxContWaveMinMax* container);
    static void setMeasurePeakPlusToContainer(NxFrameRaw::NxAUV const& block, NxContainer::NxContWaveMinMax* container);
    static void setMeasurePeakMinusToContainer(NxFrameRaw::NxAUV const& block,
                                               NxContainer::NxContWaveMinMax* container);

    static void SetMeasureContainerHalfCycleOnlyRmsMaxMin(NxFrameValuesFromHalfCycles const& half,
                                                          NxContainer::NxContWaveMinMax* container);
    // Mode 1: time, RMS and flag words from the 10/12-cycle side.
    void SetMeasureContainer1012C(NxFrame const& frame1a, NxFrame const& frame1b,
                                  NxFrameValuesFrom1012Cycles const& values, NxContainer::NxContWaveMinMax* container);
    // Mode 2: time, RMS, peaks and flag words from the 150/180-cycle side.
    void SetMeasureContainer150180C(NxFrame const& frame1b, NxFrame const& frame3,
                                    NxFrameValuesFrom150180Cycles const& values,
                                    NxContainer::NxContWaveMinMax* container);
    // Mode 1: the half-cycle extremes and peaks.
    static void setMeasureContainerHalfCycle(NxFrame const& frame1a, NxFrame const& frame1b,
                                             NxFrameValuesFromHalfCycles const& half,
                                             NxContainer::NxContWaveMinMax* container);

private:
    NxFrameSom m_values1012;
    NxFrameSom m_values150180;
    NxFrameSom m_valuesHalf;
};

} // namespace NxAcquisition
