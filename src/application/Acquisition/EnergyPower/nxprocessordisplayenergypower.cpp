/*
 * Fills the four phase flags of an energy or power container from the per-channel flag array. With
 * flagging off it writes zeros rather than returning, so that no earlier flags stay in the
 * container.
 */
#include "Acquisition/EnergyPower/nxprocessordisplayenergypower.h"

#include "Container/nxcontainer.h"

namespace NxAcquisition {

NxProcessorDisplayEnergyPower::~NxProcessorDisplayEnergyPower() = default;

void NxProcessorDisplayEnergyPower::setFlaggingContainer(std::array<unsigned int, 11> const& flags,
                                                         NxContainer::NxContainer* container)
{
    if (!container)
        return;
    const bool on = flaggingStatus();
    const unsigned int l1 = on ? flags[NxContainer::A1] & 0xFFFFu : 0;
    const unsigned int l2 = on ? flags[NxContainer::A2] & 0xFFFFu : 0;
    const unsigned int l3 = on ? flags[NxContainer::A3] & 0xFFFFu : 0;
    container->setFlag(NxContainer::ChannelIndex(0), static_cast<unsigned short>(l1));
    container->setFlag(NxContainer::ChannelIndex(1), static_cast<unsigned short>(l2));
    container->setFlag(NxContainer::ChannelIndex(2), static_cast<unsigned short>(l3));
    // A flag on one phase is enough to flag the total: 0x1, 0x4 and 0x0 give 0x5.
    container->setFlag(NxContainer::ChannelIndex(3), static_cast<unsigned short>(l1 | l2 | l3));
}

} // namespace NxAcquisition
