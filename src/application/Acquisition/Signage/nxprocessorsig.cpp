/*
 * Keeps a working record of the frequency, saturation, safety and phase-order indicators up to
 * date from incoming measurement frames and copies it to the live display. process() filters the
 * frame type, picks the branch that suits the real-time display mode and lets the setters change
 * m_state before publishState() hands the whole record over. Frame headers bring the status bits,
 * cycle blocks the angles and RMS values, and separate frames the frequency. Two countdown
 * counters, shared by process() and the status setters, keep a brief saturation or safety report
 * on show.
 */
#include "Acquisition/Signage/nxprocessorsig.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplaywrite.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw10s.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorSigLogger = NX_LOGGER("NxProcessorSig");

// Bit of the status word that reports the safety indicator; bits 0..10 are the saturations.
constexpr unsigned int tc_c_sigSafetyBit = 30;

NxFrameRaw::ANG sigAngles(NxFrameRaw::NxFrameCycleBlock const& block)
{
    NxFrameRaw::ANG angles;
    // Aphi to VAphi must span nine floats, so that the twelve floats (48 bytes) copied from Aphi
    // take in all four groups of three. A field inserted between the groups would shift the
    // angles; this check stops the build instead.
    static_assert(offsetof(NxFrameRaw::NxFrameCycleBlock, VAphi) - offsetof(NxFrameRaw::NxFrameCycleBlock, Aphi) ==
                      9 * sizeof(float),
                  "the four angle groups follow each other");
    std::memcpy(&angles, &block.Aphi, sizeof angles);
    return angles;
}

bool sigUsable(float angle)
{
    // A result of 0 from isValid() is what counts as usable here, whatever the method's name
    // suggests.
    return NxContainer::NxNumericValue(angle).isValid() == 0;
}

NxContainer::NxPhaseRotation sigRotation(uint32_t state)
{
    // setPhaseRotation() assigns three states: 0 not evaluated, 1 order accepted, 2 order refused.
    NxContainer::NxPhaseRotation rotation;
    rotation.state = state;
    return rotation;
}

} // namespace

NxProcessorSig::NxProcessorSig(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorSig");
    // Read once: process() works on this copy, so a later change of the distribution system
    // reaches the phase tests through setDistribution().
    m_distribution = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->distributionSystem();
    NxProcessorDisplay::startDisplay();
}

NxProcessorSig::~NxProcessorSig() = default;

bool NxProcessorSig::process(NxFrame& frame)
{
    // From here on, each way out must pass through emitUnuseFrame(): the refused type, the null
    // frame and the normal end all do, which keeps the two signals paired.
    emitUseFrame(frame);
    NxContainer::NxContainer* container = writerContainer(NxView::NxDisp::DISPLAY_SIGNAGE);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    // The type is checked before the null test, so an unexpected type returns false even when its
    // frame is empty.
    switch (type) {
    case NxFrameRaw::FRAME_1A:
    case NxFrameRaw::FRAME_2:
    case NxFrameRaw::FRAME_3:
    case NxFrameRaw::FRAME_4:
    case NxFrameRaw::FRAME_1B:
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C:
        break;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorSigLogger, type);
        return false;
    }
    // A null frame leaves before any convertTo() and counts as handled. A null Frame2 therefore
    // does not run the holds down.
    if (frame.isNull()) {
        emitUnuseFrame(frame);
        return true;
    }
    const NxConf::RealTimeDisp mode = realTimeDisp().value();
    // With a mode that is neither of these two, both flags are false: the holds still count and
    // the ten-second frequency is still published, but nothing else changes.
    const bool mode1 = mode == NxConf::REAL_TIME_DISP_10_12C_200MS;
    const bool mode2 = mode == NxConf::REAL_TIME_DISP_150_180C_3S;
    switch (type) {
    case NxFrameRaw::FRAME_1A:
        if (mode1) {
            auto const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw1a>();
            statusFromHeader(raw.header);
            setPhaseRotation(sigAngles(raw.values), raw.rmsPeak.rms);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_2:
        // The holds count Frame2, whatever the mode.
        if (m_saturationHold > 0)
            --m_saturationHold;
        if (m_safetyHold > 0)
            --m_safetyHold;
        if (mode1) {
            // The holds are counted down before the status is read, so a report in this very
            // Frame2 reloads the full 20. After a last report, the twentieth Frame2 brings the
            // counter to 0 and a clear bit can then remove the indicator.
            statusFromHeader(frame.convertTo<NxFrameRaw::NxFrameRaw2>().header);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_3:
        if (mode2) {
            auto const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw3>();
            statusFromHeader(raw.header);
            setPhaseRotation(sigAngles(raw.block.values), raw.block.rmsPeak.rms);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_4:
        if (mode2) {
            statusFromHeader(frame.convertTo<NxFrameRaw::NxFrameRaw4>().header);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_1B:
        if (!tenSecFrequency() && mode1) {
            // The frequency has one source at a time: FRAME_10S when the ten-second setting is on,
            // otherwise this frame or FRAME_150180C according to the mode.
            SetFreq(frame.convertTo<NxFrameRaw::NxFrameRaw1b>().Hz1012, &m_state);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_10S:
        if (tenSecFrequency()) {
            SetFreq(frame.convertTo<NxFrameRaw::NxFrameRaw10s>().Hz, &m_state);
            publishState(container);
        }
        break;
    case NxFrameRaw::FRAME_150180C:
        // Shown with the next Frame3 or Frame4 publication.
        if (!tenSecFrequency() && mode2)
            SetFreq(frame.convertTo<NxFrameRaw::NxFrameRaw150PowerFreq>().Hz, &m_state);
        break;
    default:
        break;
    }
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorSig::statusFromHeader(NxFrameRaw::NxFrameHeaderFull const& header)
{
    const unsigned int status = header.Marking[0];
    setSaturedContainer(&status);
    setIndicatorSecurContainer(&status);
}

void NxProcessorSig::publishState(NxContainer::NxContainer* container)
{
    // Without a container nothing is shown, yet m_state keeps the change and the next publication
    // carries it. The cast below needs the DISPLAY_SIGNAGE container to be an NxContSig.
    if (!container)
        return;
    static_cast<NxContainer::NxContSig*>(container)->setContain(m_state);
    publish();
}

void NxProcessorSig::setSaturedContainer(unsigned int const* status)
{
    // Bit i belongs to channel i: 0x5 marks channels 0 and 2. A mark is set at once but cleared
    // only with the hold at 0. One counter serves all channels, so a report on one can prolong the
    // marks of others.
    for (int i = 0; i < NxContainer::CHANNEL_COUNT; ++i) {
        const auto channel = NxContainer::ChannelIndex(i);
        const bool bit = (*status >> i) & 1u;
        if (!m_state.saturated(channel) || m_saturationHold == 0)
            m_state.setSaturated(channel, bit);
        if (bit)
            m_saturationHold = HOLD_COUNT;
    }
}

void NxProcessorSig::setIndicatorSecurContainer(unsigned int const* status)
{
    // The hold rule again, for one bit with its own counter: 0x40000000 shifted right by 30 gives
    // 1, which shows the indicator and reloads the counter.
    const bool bit = (*status >> tc_c_sigSafetyBit) & 1u;
    if (!m_state.indicatorSecur() || m_safetyHold == 0)
        m_state.setIndicatorSecur(bit);
    if (bit)
        m_safetyHold = HOLD_COUNT;
}

void NxProcessorSig::setPhaseRotation(NxFrameRaw::ANG const& angles, NxFrameRaw::NxAUV const& rms)
{
    using NxContainer::PHASE_ROTATION_CURRENT;
    using NxContainer::PHASE_ROTATION_VOLTAGE;
    // The results are reset first because the returns below leave early. State 0 then remains for
    // signals that are too weak and for distribution systems not handled here.
    m_state.setReversePhase(PHASE_ROTATION_VOLTAGE, sigRotation(0));
    m_state.setReversePhase(PHASE_ROTATION_CURRENT, sigRotation(0));
    m_state.setRotationPhase(false);

    float a[NxFrameRaw::ANG::COUNT];
    // ANG is packed, so the lambdas index a local array of aligned floats instead.
    std::memcpy(a, angles.angle, sizeof a);
    // Unusable values need a test of their own: a NaN compares false with everything, so neither
    // anyNegative() nor anyOutside60() would catch it.
    auto anyUnusable = [&a](int from, int to) {
        for (int k = from; k <= to; ++k) {
            if (!sigUsable(a[k]))
                return true;
        }
        return false;
    };
    auto anyNegative = [&a](int from, int to) {
        for (int k = from; k <= to; ++k) {
            if (a[k] < 0)
                return true;
        }
        return false;
    };
    // The limits themselves pass: 60.0 is accepted, 60.5 is not.
    auto anyOutside60 = [&a](int from, int to) {
        for (int k = from; k <= to; ++k) {
            if (a[k] < -60.0f || a[k] > 60.0f)
                return true;
        }
        return false;
    };
    const float a1 = rms.A.L1, a2 = rms.A.L2, a3 = rms.A.L3;
    const NxConf::DistributionSystem system = m_distribution.value();

    if (system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W) {
        // With 120 in elements 3 to 8 the voltage state becomes 1; a single -120 among them makes
        // it 2. A NaN voltage fails these comparisons and leaves the state at 0.
        const bool voltageTest = rms.V.L1 > 0.5f && rms.V.L2 > 0.5f && rms.V.L3 > 0.5f;
        if (voltageTest)
            m_state.setReversePhase(PHASE_ROTATION_VOLTAGE,
                                    sigRotation(anyUnusable(3, 5) || anyNegative(3, 8) ? 2 : 1));
        // A current of 0.3 on one phase stops here: the voltage state is kept and the current
        // state stays 0.
        if (!(a1 > 0.5f && a2 > 0.5f && a3 > 0.5f))
            return;
        m_state.setReversePhase(PHASE_ROTATION_CURRENT, sigRotation(anyUnusable(0, 2) || anyNegative(0, 2) ? 2 : 1));
        if (voltageTest)
            m_state.setRotationPhase(anyUnusable(6, 8) || anyOutside60(9, 11));
    } else if (system == NxConf::DISTRIBUTION_3P_3W) {
        // With three wires the phase-to-phase voltages serve for both the level and the order
        // test, and elements 6 to 8 are not looked at.
        const bool voltageTest = rms.U.L1 > 0.5f && rms.U.L2 > 0.5f && rms.U.L3 > 0.5f;
        if (voltageTest)
            m_state.setReversePhase(PHASE_ROTATION_VOLTAGE,
                                    sigRotation(anyUnusable(3, 5) || anyNegative(3, 5) ? 2 : 1));
        // The current threshold is lower than with four or five wires: 0.3 passes here.
        if (!(a1 > 0.01f && a2 > 0.01f && a3 > 0.01f))
            return;
        m_state.setReversePhase(PHASE_ROTATION_CURRENT, sigRotation(anyUnusable(0, 2) || anyNegative(0, 2) ? 2 : 1));
        if (voltageTest)
            m_state.setRotationPhase(anyUnusable(9, 11) || anyOutside60(9, 11));
    }
}

void NxProcessorSig::SetFreq(float frequency, NxContainer::NxContSig* container)
{
    if (container)
        container->setFreq(frequency);
}

} // namespace NxAcquisition
