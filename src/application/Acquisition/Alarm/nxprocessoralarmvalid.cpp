/*
 * Judges from the incoming frames whether each alarm slot's measure can be evaluated, and
 * publishes the flags for the alarm set-up display. The constructor reads the settings and loads
 * the configured slots; process then hands usable frames to setAlarmValid, which updates m_valid,
 * and copies that array to the display container. A frame touches only the slots that have a
 * target of its type, so the other slots keep their last verdict.
 */
#include "Acquisition/Alarm/nxprocessoralarmvalid.h"

#include "Common/nxlog.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorAlarmValidLogger = NX_LOGGER("NxProcessorAlarmValid");

NxConf::NxPeriod processorAlarmValidPeriod(NxConf::NxPeriod period)
{
    switch (period.value()) {
    case NxConf::PERIOD_HALF_CYCLE:
    case NxConf::PERIOD_150_180C:
    case NxConf::PERIOD_10S:
        return NxConf::NxPeriod(NxConf::PERIOD_10_12C);
    case NxConf::PERIOD_3S:
        return NxConf::NxPeriod(NxConf::PERIOD_200MS);
    default:
        return period;
    }
}

} // namespace

NxProcessorAlarmValid::NxProcessorAlarmValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer)
    : NxProcessorDisplay(source, writer)
{
    setProcessorName("NxProcessorAlarmValid");
    const NxAlarmSettings settings = NxAlarmSettings::read();
    // These three values must be in place before the loop below, since setAlarmConf passes them to
    // each slot's load.
    m_nominalFreq = settings.nominalFreq;
    m_distribution = settings.distribution;
    m_harmRatiosRef = settings.harmRatiosRef;
    resetAllAlarm();
    for (int s = 0; s < SLOT_COUNT; ++s)
        if (settings.slotParameters[size_t(s)].getType() != NxConf::ALARM_MEAS_END)
            setAlarmConf(static_cast<unsigned char>(s), settings.slotParameters[size_t(s)]);
}

NxProcessorAlarmValid::~NxProcessorAlarmValid() = default;

void NxProcessorAlarmValid::setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters)
{
    if (slot >= SLOT_COUNT)
        return;
    NxAlarmAcq& acq = m_slots[slot];
    if (parameters.getType() == NxConf::ALARM_MEAS_END) {
        acq.reset();
        // Stored after the reset so that setAlarmValid finds ALARM_MEAS_END here and reports the
        // empty slot as valid.
        acq.Parameters = parameters;
        return;
    }
    // The period is replaced in a copy before load, so the targets are located in the frames of
    // the substituted period.
    NxConf::NxAlarmParameters located = parameters;
    located.setFrameType(processorAlarmValidPeriod(parameters.getFrameType()));
    acq.load(slot, located, m_nominalFreq, m_harmRatiosRef, m_distribution);
}

void NxProcessorAlarmValid::resetAllAlarm()
{
    for (NxAlarmAcq& acq : m_slots)
        acq.reset();
    for (bool& valid : m_valid)
        valid = true;
}

void NxProcessorAlarmValid::startDisplay()
{
    NxProcessorDisplay::startDisplay();
    // Verdicts from an earlier display are dropped: a slot counts as valid until a matching frame
    // shows otherwise.
    for (bool& valid : m_valid)
        valid = true;
}

void NxProcessorAlarmValid::setAlarmValid(NxFrame& frame)
{
    for (int s = 0; s < SLOT_COUNT; ++s) {
        NxAlarmAcq const& acq = m_slots[size_t(s)];
        if (acq.Parameters.getType() == NxConf::ALARM_MEAS_END) {
            m_valid[s] = true;
            continue;
        }
        // Shared by all channels of the slot that match this frame: one bad value on channel 1
        // still counts after a good channel 2.
        bool valid = true;
        for (int c = 1; c < NxAlarmAcq::TARGET_COUNT; ++c) {
            if (!acq.hasChannel(c))
                continue;
            NxAlarmTarget const& target = acq.Targets[size_t(c)];
            if (target.FrameType != frame.frameType())
                continue;
            unsigned char const* block = NxAlarmAcq::block(frame, target);
            for (uint32_t j = 0; block && j < target.ValuesPerFrame; ++j) {
                uint32_t bits = 0;
                // Values lie 4 bytes apart and are copied out because the byte block promises no
                // alignment: with ValueOffset 8, j = 2 reads bytes 16 to 19.
                std::memcpy(&bits, block + target.ValueOffset + 4 * j, sizeof bits);
                if (NxContainer::NxNumericValue(bits).isValid() == 1)
                    valid = false;
            }
            m_valid[s] = valid;
        }
    }
}

bool NxProcessorAlarmValid::process(NxFrame& frame)
{
    // Every return path below pairs this with one emitUnuseFrame; a new early return must do the
    // same.
    emitUseFrame(frame);
    switch (frame.frameType()) {
    case NxFrameRaw::FRAME_1A:
    case NxFrameRaw::FRAME_2:
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H:
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C:
        break;
    case NxFrameRaw::FRAME_1B:
        // Linked with the others, never read: every half-cycle slot is evaluated at 10/12c.
        emitUnuseFrame(frame);
        return true;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorAlarmValidLogger, frame.frameType());
        return false;
    }
    if (displaying() && !frame.isNull()) {
        auto* container =
            static_cast<NxContainer::NxContAlarmValid*>(writerContainer(NxView::NxDisp::DISPLAY_CONF_ALARM));
        if (container) {
            setAlarmValid(frame);
            container->setAlarmValid(m_valid);
            publish();
        }
    }
    emitUnuseFrame(frame);
    return true;
}

} // namespace NxAcquisition
