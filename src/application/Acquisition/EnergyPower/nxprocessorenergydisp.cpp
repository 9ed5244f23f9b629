/*
 * Turns the energy record attached to a Frame2 into the meters of the energy screen. For each
 * frame, process decides from the display state, the counting request and a frame counter whether
 * to publish, and publishMeters then fills the container and publishes it. A forced publication
 * stays pending until a frame with a usable record has gone out. The saturation hold is counted in
 * publications and carries over from one to the next.
 */
#include "Acquisition/EnergyPower/nxprocessorenergydisp.h"

#include "Acquisition/FrameSom/nxframesom.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw2.h"

namespace NxAcquisition {

namespace {

const auto processorEnergyDispLogger = NX_LOGGER("NxProcessorEnergyDisp");

// Meter of each counter group of the record.
const NxContainer::EnergyType tc_c_energyDispTypes[NxEnergySom::GROUPS] = {
    NxContainer::PdchConsumed,          NxContainer::PdchGenerated,          NxContainer::PhConsumed,
    NxContainer::PhGenerated,           NxContainer::Q1hCapacitiveConsumed,  NxContainer::Q1hCapacitiveGenerated,
    NxContainer::Q1hInductiveConsumed,  NxContainer::Q1hInductiveGenerated,  NxContainer::NhConsumed,
    NxContainer::NhGenerated,           NxContainer::DhConsumed,             NxContainer::DhGenerated,
    NxContainer::ShConsumed,            NxContainer::ShGenerated};

// The order is that of the container's phase index: 0 to 2 for L1 to L3, 3 for the total.
void energyDispPhases(NxEnergySomGroup const& group, float (&values)[4])
{
    values[0] = group.value.L1;
    values[1] = group.value.L2;
    values[2] = group.value.L3;
    values[3] = group.value.S;
}

} // namespace

NxProcessorEnergyDisp::NxProcessorEnergyDisp(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplayEnergyPower(source, writer)
{
    setProcessorName("NxProcessorEnergyDisp");
    const NxConf::NxEnergyUnit unit = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->energy(false)->energyUnit();
    m_unitRatio = NxConf::NxConfEnergy::unitToRatio(unit);
}

NxProcessorEnergyDisp::~NxProcessorEnergyDisp() = default;

void NxProcessorEnergyDisp::startDisplay()
{
    NxProcessorDisplayEnergyPower::startDisplay();
    m_forcedPublication = true;
}

void NxProcessorEnergyDisp::setUnitEnergy(NxConf::NxEnergyUnit unit)
{
    // Only later publications use the new ratio; meters already written are not rescaled.
    m_unitRatio = NxConf::NxConfEnergy::unitToRatio(unit);
}

void NxProcessorEnergyDisp::setRequest(NxCtx::NxCountingRequest const& request)
{
    // The outgoing request is kept so that process can notice the change into a pause. START and
    // RESET need no such comparison, as they publish by frame count.
    m_previousRequest = m_request;
    m_request = request.value;
}

bool NxProcessorEnergyDisp::process(NxFrame& frame)
{
    // Rejected before emitUseFrame, so there is nothing to release on this path.
    if (frame.frameType() != NxFrameRaw::FRAME_2) {
        logInvalidFrameType(processorEnergyDispLogger, frame.frameType());
        return false;
    }
    emitUseFrame(frame);
    if (!displaying()) {
        m_frameCounter = 0;
        emitUnuseFrame(frame);
        return true;
    }
    bool publishNow = false;
    if (m_forcedPublication) {
        m_frameCounter = 0;
        // A display started in a pause shows it once: the pause needs no second refresh.
        m_previousRequest = m_request;
        publishNow = true;
    } else if (m_request == NxCtx::NxCountingRequest::START || m_request == NxCtx::NxCountingRequest::RESET) {
        // The counter goes 1, 2, 3, 4 without publishing; the fifth frame publishes and starts
        // again from 0.
        if (++m_frameCounter >= FRAMES_PER_PUBLICATION) {
            m_frameCounter = 0;
            publishNow = true;
        }
    } else if (m_request != m_previousRequest) {
        m_previousRequest = m_request;
        m_frameCounter = 0;
        // Set although this frame is about to be published: if publishMeters finds no usable
        // record, the next frame tries again through the forced branch. Without it the pause's
        // single refresh would be lost, since m_previousRequest already equals m_request.
        m_forcedPublication = true;
        publishNow = true;
    }
    if (publishNow)
        publishMeters(frame);
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorEnergyDisp::publishMeters(NxFrame& frame)
{
    auto* container =
        static_cast<NxContainer::NxContEnergy*>(writerContainer(NxView::NxDisp::DISPLAY_ENERGY));
    auto const& som = static_cast<NxFrameSom const&>(frame);
    // The energy aggregation sends its record with every Frame2.
    if (!container || frame.isNull() || !som.som() || som.frameSomType() != FRAME_SOM_ENERGY)
        return;
    // Reached only with a container and a usable record, so the hold runs in publications, not
    // frames: while counting, 20 of them span 100 frames.
    if (m_saturationHold > 0)
        --m_saturationHold;
    auto const& record = som.convertSomTo<NxFrameEnergy>();
    setContextEnergy(record.energy, container);
    setContextMonetaire(record.money, container);
    container->setFirstValDate(record.energy.UtcFirst);
    container->setLastValDate(record.energy.UtcLast);
    container->setTimestamp(frame.convertTo<NxFrameRaw::NxFrameRaw2>().UtcEnd);
    const unsigned int status = record.header.Marking[0];
    setSaturedContainer(&status, container);
    setFlaggingContainer(headerFlags(record.header), container);
    publish();
    // Cleared only here, after publish; the early return above leaves a forced publication
    // pending.
    m_forcedPublication = false;
}

void NxProcessorEnergyDisp::setContextEnergy(NxEnergySom const& energy, NxContainer::NxContEnergy* container)
{
    for (int g = 0; g < NxEnergySom::GROUPS; ++g) {
        float values[4];
        energyDispPhases(energy.group[g], values);
        for (int p = 0; p < 4; ++p) {
            // A result of 0 from isValid() selects the scaling, so the test reads the other way
            // round from its name. With a ratio of 0.001, a meter of 2500 is shown as 2.5.
            const auto phase = NxContainer::ChannelIndex(p);
            // The markers stay markers, whatever the unit.
            const float shown = NxContainer::NxNumericValue(values[p]).isValid() == 0 ? m_unitRatio * values[p]
                                                                                       : values[p];
            container->setEnergyMeter(tc_c_energyDispTypes[g], phase, shown);
            container->setEnergyMeterError(tc_c_energyDispTypes[g], phase, energy.group[g].error[p]);
        }
    }
}

// Amounts of money do not depend on the energy unit, so no ratio is applied and markers pass
// through unchanged.
void NxProcessorEnergyDisp::setContextMonetaire(NxEnergySom const& money, NxContainer::NxContEnergy* container)
{
    for (int g = 0; g < NxEnergySom::GROUPS; ++g) {
        float values[4];
        energyDispPhases(money.group[g], values);
        for (int p = 0; p < 4; ++p)
            container->setMoneyMeter(tc_c_energyDispTypes[g], NxContainer::ChannelIndex(p), values[p]);
    }
}

// Bit i of the status word is the saturation of channel i. A set bit is shown at once and loads
// the hold with 20; a clear bit is written over a shown saturation only when the hold is 0. As
// publishMeters counts down first, the 19th publication after the last set bit still finds 1 and
// keeps it, and the 20th finds 0 and clears it. The channels share one hold, so a new saturation
// on one also prolongs the others.
void NxProcessorEnergyDisp::setSaturedContainer(unsigned int const* status, NxContainer::NxContEnergy* container)
{
    for (int i = 0; i < NxContainer::CHANNEL_COUNT; ++i) {
        const auto channel = NxContainer::ChannelIndex(i);
        const bool bit = (*status >> i) & 1u;
        if (!container->saturated(channel) || m_saturationHold == 0)
            container->setSaturated(channel, bit);
        if (bit)
            m_saturationHold = HOLD_COUNT;
    }
}

} // namespace NxAcquisition
