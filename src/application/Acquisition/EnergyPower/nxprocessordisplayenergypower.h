#pragma once

#include "Acquisition/nxprocessordisplay.h"

namespace NxAcquisition {

// Base of the energy and power screens' processors, whose containers are indexed by phase
// (L1, L2, L3, total) rather than by channel.
class NxProcessorDisplayEnergyPower : public NxProcessorDisplay {
    Q_OBJECT
public:
    using NxProcessorDisplay::NxProcessorDisplay;
    ~NxProcessorDisplayEnergyPower() override;

    // Phase 0, 1, 2 take the flags of A1, A2, A3 (cut to 16 bits), the total their OR; all
    // four 0 with flagging off.
    void setFlaggingContainer(std::array<unsigned int, 11> const& flags, NxContainer::NxContainer* container) override;
};

} // namespace NxAcquisition
