#pragma once

#include "Acquisition/nxprocessordisplay.h"
#include "ConfigurationEnums/nxperiod.h"

#include <array>

namespace NxContainer {
class NxContWaveSummary;
}

namespace NxAcquisition {

// The waveform summary table: Frame1a paired with Frame2 (mode 1) or Frame3 with Frame4
// (mode 2), with the flicker values kept from Frame3 and the 10-minute frames.
class NxProcessorWaveFormResume : public NxProcessorDisplay {
public:
    static constexpr unsigned PHASES = 3;

    NxProcessorWaveFormResume(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorWaveFormResume() override;

    bool process(NxFrame& frame) override;

    void SetMeasureContainer200ms(NxFrame const& frame1a, NxFrame const& frame2,
                                  NxContainer::NxContWaveSummary* container);
    void SetMeasureContainer3s(NxFrame const& frame3, NxFrame const& frame4, NxContainer::NxContWaveSummary* container);

private:
    // The quantities Frame1a and Frame3 hold at offsets of their own.
    void fillCycleValues(void const* raw, bool frame3, NxContainer::NxContWaveSummary* container);
    void fillPowerValues(void const* raw, NxConf::NxPeriod period, NxContainer::NxContWaveSummary* container);
    void fillFlicker(NxContainer::NxContWaveSummary* container) const;

    NxFrame m_frame1a;
    NxFrame m_frame2;
    NxFrame m_frame3;
    NxFrame m_frame4;
    // V1, V2, V3.
    std::array<float, PHASES> m_pst;
    std::array<float, PHASES> m_plt;
    std::array<float, PHASES> m_pstInst;
};

} // namespace NxAcquisition
