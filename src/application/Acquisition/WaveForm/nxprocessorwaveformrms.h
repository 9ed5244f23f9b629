#pragma once

#include "Acquisition/WaveForm/nxprocessorwaveformsinkctx.h"
#include "Acquisition/nxprocessordisplay.h"
#include "ConfigurationEnums/nxnominalfreq.h"

namespace NxContainer {
class NxContWaveRmsThdCf;
}

namespace NxAcquisition {

// The oscillogram screen: 13 cycles of samples per channel from two time-aligned generations
// of Frame0A to Frame0D, with RMS, THD and crest factor from Frame1a (mode 1) or Frame3
// (mode 2). The sample frames rotate whether or not the screen is shown.
class NxProcessorWaveFormRms : public NxProcessorDisplay {
public:
    // Takes the configuration lock: do not build one while holding the configuration wrapper.
    NxProcessorWaveFormRms(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorWaveFormRms() override;

    bool process(NxFrame& frame) override;

    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }

    // Flag words, RMS, THD and crest factor of the frame.
    void SetMeasureContainerFromFrame1(NxFrame const& frame1a, NxContainer::NxContWaveRmsThdCf* container);
    void SetMeasureContainerFromFrame3(NxFrame const& frame3, NxContainer::NxContWaveRmsThdCf* container);
    // The samples of the two generations, when both are complete and aligned; in mode 2 also
    // the values of the held Frame3 and the publication.
    bool SetFrame0xContainer(NxContainer::NxContWaveRmsThdCf* container);

private:
    NxProcessorWaveformSinkCtx m_ctx;
    NxConf::NxNominalFreq m_nominalFreq;
};

} // namespace NxAcquisition
