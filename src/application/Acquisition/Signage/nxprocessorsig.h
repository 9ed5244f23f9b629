#pragma once

#include "Acquisition/Signage/nxframeang.h"
#include "Acquisition/nxprocessordisplay.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "Container/Signage/nxcontsig.h"
#include "FrameRaw/nxframetype.h"

namespace NxAcquisition {

// The indicators every screen shows: frequency, phase order of the voltages and currents,
// the voltage-current association, the saturation of each channel and the safety indicator.
// Always running and never switched; it writes the signal live display. Its values live in a
// working container of its own, copied whole into each published one, so that a publication
// triggered by one frame type carries what the others last brought.
class NxProcessorSig : public NxProcessorDisplay {
    Q_OBJECT
public:
    // Frames of a saturation or a safety report keep it shown for this many Frame2 after it.
    static constexpr int HOLD_COUNT = 20;

    // Also reads the distribution system under the configuration lock.
    NxProcessorSig(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorSig() override;

    bool process(NxFrame& frame) override;
    virtual void setSaturedContainer(unsigned int const* status);
    virtual void setIndicatorSecurContainer(unsigned int const* status);
    virtual void setPhaseRotation(NxFrameRaw::ANG const& angles, NxFrameRaw::NxAUV const& rms);

    void SetFreq(float frequency, NxContainer::NxContSig* container);
    void setDistribution(NxConf::NxDistributionSystem const& system) { m_distribution = system; }
    NxConf::NxDistributionSystem distribution() const { return m_distribution; }

private:
    void statusFromHeader(NxFrameRaw::NxFrameHeaderFull const& header);
    void publishState(NxContainer::NxContainer* container);

    NxContainer::NxContSig m_state;
    NxConf::NxDistributionSystem m_distribution;
    int m_saturationHold = 0;
    int m_safetyHold = 0;
};

} // namespace NxAcquisition
