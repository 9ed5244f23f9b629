#pragma once

#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/nxprocessordisplay.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw3.h"

namespace NxContainer {
class NxContMsv;
}

namespace NxAcquisition {

// The mains-signalling screen: the levels of the two signalling frequencies on every voltage
// with their extremes, and the voltage spectra with their per-bin maxima, from the 10/12-cycle
// aggregation in real-time mode 1 and the 150/180-cycle one in mode 2. The half-cycle
// aggregation's frequency sets the spectra's bin step, shown with the next publication.
class NxProcessorHarmonicMsv : public NxProcessorDisplay {
    Q_OBJECT
public:
    // Also reads the nominal frequency under the configuration lock.
    NxProcessorHarmonicMsv(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorHarmonicMsv() override;

    bool process(NxFrame& frame) override;

    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }
    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }

    void SetMeasureContainer1012C(NxFrameRaw::NxFrameRaw1a const& frame, NxFrameValuesFrom1012Cycles const& values,
                                  NxContainer::NxContMsv* container);
    void SetMeasureContainer150180C(NxFrameRaw::NxFrameRaw3 const& frame,
                                    NxFrameValuesFrom150180Cycles const& values, NxContainer::NxContMsv* container);

private:
    void fillCycleBlock(NxFrameRaw::NxFrameCycleBlock const& block, NxFrameSomCycleValues const& values,
                        NxContainer::NxContMsv* container);

    NxConf::NxNominalFreq m_nominalFreq;
};

} // namespace NxAcquisition
