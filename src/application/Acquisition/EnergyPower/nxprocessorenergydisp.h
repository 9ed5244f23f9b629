#pragma once

#include "Acquisition/EnergyPower/nxprocessordisplayenergypower.h"
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Common/nxcountingrequest.h"
#include "ConfigurationEnums/nxenergyunit.h"

#include <cstdint>

namespace NxContainer {
class NxContEnergy;
}

namespace NxAcquisition {

// The energy screen: the energy and money meters of the counting, in the chosen energy unit,
// from the energy aggregation's record that comes with every Frame2. Refreshes once a second
// while counting or after a reset, once on entering a pause, and with the first frame after
// the display starts.
class NxProcessorEnergyDisp : public NxProcessorDisplayEnergyPower {
    Q_OBJECT
public:
    // Frames of a saturation keep it shown for this many publications after it.
    static constexpr int HOLD_COUNT = 20;
    // While counting, one frame in this many is published.
    static constexpr uint8_t FRAMES_PER_PUBLICATION = 5;

    // Also reads the energy unit under the configuration lock.
    NxProcessorEnergyDisp(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorEnergyDisp() override;

    bool process(NxFrame& frame) override;
    // Publishes with the next frame.
    void startDisplay() override;

    void setUnitEnergy(NxConf::NxEnergyUnit unit);
    void setRequest(NxCtx::NxCountingRequest const& request);

    void setContextEnergy(NxEnergySom const& energy, NxContainer::NxContEnergy* container);
    void setContextMonetaire(NxEnergySom const& money, NxContainer::NxContEnergy* container);
    void setSaturedContainer(unsigned int const* status, NxContainer::NxContEnergy* container);

private:
    void publishMeters(NxFrame& frame);

    float m_unitRatio = 1.0f;
    uint32_t m_request = NxCtx::NxCountingRequest::RESET;
    uint32_t m_previousRequest = NxCtx::NxCountingRequest::RESET;
    bool m_forcedPublication = false;
    uint8_t m_frameCounter = 0;
    int m_saturationHold = 0;
};

} // namespace NxAcquisition
