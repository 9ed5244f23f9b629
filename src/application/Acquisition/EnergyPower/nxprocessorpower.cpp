/*
 * Builds the power and motor values from pairs of raw frames. One frame of a pair supplies the
 * flags and phase angles, the other the powers, and the real-time mode decides which pair may fill
 * the container. process passes each frame to pairFrame with its own slot, its partner's slot and
 * a callback that writes the container once both are there. The total active power also feeds the
 * motor estimation, which depends on a private copy of the name plate.
 */
#include "Acquisition/EnergyPower/nxprocessorpower.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Power/nxcontpower.h"
#include "Container/nxnumericvalue.h"

namespace NxAcquisition {

namespace {

const auto processorPowerLogger = NX_LOGGER("NxProcessorPower");

// The container's error value as a float, written where there is no estimate to show.
float powerMarker()
{
    return NxContainer::NxNumericValue(NxContainer::__qerror_value).getFloat();
}

using PowerSetter = void (NxContainer::NxContPower::*)(NxContainer::ChannelIndex, float);

// The setter is a member pointer, so one routine serves all ten power quantities. Index 3 receives
// the total, held in the field S.
void powerPhases(NxContainer::NxContPower* container, PowerSetter set,
                 NxFrameRaw::NxFrameL123SValue<float> const& values)
{
    (container->*set)(NxContainer::ChannelIndex(0), values.L1);
    (container->*set)(NxContainer::ChannelIndex(1), values.L2);
    (container->*set)(NxContainer::ChannelIndex(2), values.L3);
    (container->*set)(NxContainer::ChannelIndex(3), values.S);
}

// Angles exist for the three phases only; index 3 is not written.
void powerAngles(NxFrameRaw::NxFrameCycleBlock const& block, NxContainer::NxContPower* container)
{
    container->setAngle(NxContainer::ChannelIndex(0), block.VAphi.L1);
    container->setAngle(NxContainer::ChannelIndex(1), block.VAphi.L2);
    container->setAngle(NxContainer::ChannelIndex(2), block.VAphi.L3);
}

} // namespace

NxProcessorPower::NxProcessorPower(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplayEnergyPower(source, writer)
{
    setProcessorName("NxProcessorPower");
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    // conf lives until the end of the constructor, so the configuration is still held while the
    // name plate is copied.
    m_namePlate.emplace(*conf->motor(false)->getNamePlateInfo());
}

NxProcessorPower::~NxProcessorPower() = default;

void NxProcessorPower::setNamePlateInfo(NxTools::NxLias::NxNamePlateInfo* info)
{
    if (!info) {
        m_namePlate.reset();
        return;
    }
    // Never read: it is kept in scope so that the copy below is made with the configuration held.
    auto locked = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_namePlate.emplace(*info);
}

bool NxProcessorPower::process(NxFrame& frame)
{
    emitUseFrame(frame);
    auto* container = static_cast<NxContainer::NxContPower*>(writerContainer(NxView::NxDisp::DISPLAY_POWER));
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (type != NxFrameRaw::FRAME_1A && type != NxFrameRaw::FRAME_2 && type != NxFrameRaw::FRAME_3 &&
        type != NxFrameRaw::FRAME_4) {
        emitUnuseFrame(frame);
        logInvalidFrameType(processorPowerLogger, type);
        return false;
    }
    // A null frame is accepted but not paired, so the frames waiting in the slots stay as they
    // are.
    if (frame.isNull()) {
        emitUnuseFrame(frame);
        return true;
    }
    const NxConf::RealTimeDisp mode = realTimeDisp().value();
    // The callbacks below use container without testing it, so a missing container makes both
    // flags false. At most one flag is true, and in any other display mode neither is.
    const bool ready200ms = container && mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
    const bool ready3s = container && mode == NxConf::REAL_TIME_DISP_150_180C_3S;
    // In each case the incoming frame's slot comes first and its partner's second. The callbacks
    // capture the local container by reference, so they must run before pairFrame returns. On
    // these paths process makes no emitUnuseFrame call of its own; the frame is left to pairFrame.
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        pairFrame(m_frame1a, m_frame2, frame, ready200ms, [&](NxFrame const& frame2) {
            SetMeasureContainer200ms(frame.convertTo<NxFrameRaw::NxFrameRaw1a>(),
                                     frame2.convertTo<NxFrameRaw::NxFrameRaw2>(), container);
        });
        break;
    // The mirror of the case above: the slots are swapped, but the Frame1a is still the first
    // argument of SetMeasureContainer200ms, whichever frame came last.
    case NxFrameRaw::FRAME_2:
        pairFrame(m_frame2, m_frame1a, frame, ready200ms, [&](NxFrame const& frame1a) {
            SetMeasureContainer200ms(frame1a.convertTo<NxFrameRaw::NxFrameRaw1a>(),
                                     frame.convertTo<NxFrameRaw::NxFrameRaw2>(), container);
        });
        break;
    case NxFrameRaw::FRAME_3:
        pairFrame(m_frame3, m_frame4, frame, ready3s, [&](NxFrame const& frame4) {
            SetMeasureContainer3s(frame.convertTo<NxFrameRaw::NxFrameRaw3>(),
                                  frame4.convertTo<NxFrameRaw::NxFrameRaw4>(), container);
        });
        break;
    // Only FRAME_4 can get here, as the type check above has turned away the rest. A type newly
    // admitted there needs its own case, or it would be handled as a Frame4.
    default:
        pairFrame(m_frame4, m_frame3, frame, ready3s, [&](NxFrame const& frame3) {
            SetMeasureContainer3s(frame3.convertTo<NxFrameRaw::NxFrameRaw3>(),
                                  frame.convertTo<NxFrameRaw::NxFrameRaw4>(), container);
        });
        break;
    }
    return true;
}

void NxProcessorPower::setMeasurePower(NxFrameRaw::NxEnergy const& energy, NxContainer::NxContPower* container)
{
    using Power = NxContainer::NxContPower;
    powerPhases(container, &Power::setP, energy.P);
    powerPhases(container, &Power::setP1, energy.P1);
    powerPhases(container, &Power::setPdc, energy.Pdc);
    powerPhases(container, &Power::setQ1, energy.Q1);
    powerPhases(container, &Power::setN, energy.N);
    powerPhases(container, &Power::setD, energy.D);
    powerPhases(container, &Power::setS, energy.S);
    powerPhases(container, &Power::setPf, energy.PF);
    powerPhases(container, &Power::setPf1, energy.PF1);
    powerPhases(container, &Power::setTan, energy.tanPhi);
    // P.S is the total of the active power P, not part of the block energy.S written above.
    setMotor(energy.P.S, container);
}

void NxProcessorPower::setMotor(float totalPower, NxContainer::NxContPower* container)
{
    // Without a name plate the estimation is not called. The getters are read only after it has
    // returned true, as they give the results of that run.
    if (m_namePlate && m_lias.estimation(*m_namePlate, totalPower)) {
        container->setEfficiency(m_lias.getEstimedEta());
        container->setPm(m_lias.getEstimedPm());
        container->setRpm(m_lias.getEstimedSpeed());
        container->setTorque(m_lias.getEstimedTorque());
        return;
    }
    // All four are overwritten, so that estimates from an earlier frame do not stay on show beside
    // new powers.
    container->setEfficiency(powerMarker());
    container->setPm(powerMarker());
    container->setRpm(powerMarker());
    container->setTorque(powerMarker());
}

void NxProcessorPower::SetMeasureContainer200ms(NxFrameRaw::NxFrameRaw1a const& frame1a,
                                                NxFrameRaw::NxFrameRaw2 const& frame2,
                                                NxContainer::NxContPower* container)
{
    // The pair carries the later of its two end times, so the result does not depend on which
    // frame arrived first.
    container->setTimestamp(laterTime(frame2.UtcEnd, frame1a.UtcEnd));
    // Flags come from the Frame1a header alone; those of the Frame2 are not merged in.
    setFlaggingContainer(headerFlags(frame1a.header), container);
    powerAngles(frame1a.values, container);
    setMeasurePower(frame2.energy, container);
}

void NxProcessorPower::SetMeasureContainer3s(NxFrameRaw::NxFrameRaw3 const& frame3,
                                             NxFrameRaw::NxFrameRaw4 const& frame4,
                                             NxContainer::NxContPower* container)
{
    // Same steps as for 200 ms, with Frame3 in the role of Frame1a and Frame4 in that of Frame2.
    container->setTimestamp(laterTime(frame4.UtcEnd, frame3.UtcEnd));
    setFlaggingContainer(headerFlags(frame3.header), container);
    powerAngles(frame3.block.values, container);
    setMeasurePower(frame4.energy, container);
}

} // namespace NxAcquisition
