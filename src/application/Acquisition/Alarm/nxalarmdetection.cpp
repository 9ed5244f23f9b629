/*
 * Runs the alarm slots over incoming frames and signals when an alarm starts and when it has
 * ended. For each enabled slot and target channel, a frame of the matching type yields one or more
 * timed values, and those inside the time window drive that target's state: idle, pending until
 * the minimum duration has passed, then active. The state lives in the targets, so frames must
 * arrive in time order. Detection is prepared with initStartAlarmDetection, fed through
 * alarmProcess and closed with forceEndAllAlarm, which ends whatever is still active.
 */
#include "Acquisition/Alarm/nxalarmdetection.h"

#include "Acquisition/Tools/nxframerawtools.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframe.h"

#include <cstring>

namespace NxAcquisition {

namespace {

// The raw frame header: two marking words at byte 8, eleven flag words at byte 16.
constexpr int tc_c_alarmDetectionMarkingAt = 8;
// The two marking words take bytes 8 to 15, so the flags follow directly and their 44 bytes end
// before byte 60.
constexpr int tc_c_alarmDetectionFlagsAt = 16;

bool alarmDetectionIsMarker(float value)
{
    // Copies the bit pattern without converting the number: 1.0f becomes 0x3F800000, not 1.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return NxContainer::NxNumericValue(bits).isValid() != 0;
}

} // namespace

// The network settings are stored before any slot is configured because setAlarmConf passes them
// on to locate the values. A slot of type ALARM_MEAS_END is not configured and stays reset.
NxAlarmDetection::NxAlarmDetection(QObject* parent) : QObject(parent)
{
    const NxAlarmSettings settings = NxAlarmSettings::read();
    m_nominalFreq = settings.nominalFreq;
    m_distribution = settings.distribution;
    m_harmRatiosRef = settings.harmRatiosRef;
    resetAllAlarm();
    for (int s = 0; s < SLOT_COUNT; ++s)
        if (settings.slotParameters[size_t(s)].getType() != NxConf::ALARM_MEAS_END)
            setAlarmConf(static_cast<unsigned char>(s), settings.slotParameters[size_t(s)]);
}

NxAlarmDetection::~NxAlarmDetection() = default;

// A slot number out of range is ignored. A disabled slot keeps its parameters but has an empty
// channel mask, so no target of it is located. Reconfiguring a slot drops an alarm in progress
// without emitting newAlarm.
void NxAlarmDetection::setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters)
{
    if (slot >= SLOT_COUNT)
        return;
    NxAlarmAcq& acq = m_slots[slot];
    if (!parameters.getEnable()) {
        acq.reset();
        acq.Parameters = parameters;
        return;
    }
    acq.load(slot, parameters, m_nominalFreq, m_harmRatiosRef, m_distribution);
}

void NxAlarmDetection::resetAllAlarm()
{
    for (NxAlarmAcq& acq : m_slots)
        acq.reset();
}

// Clears the measurements but keeps the loaded thresholds and offsets, so a new run needs no
// reconfiguration.
void NxAlarmDetection::initStartAlarmDetection()
{
    for (NxAlarmAcq& acq : m_slots) {
        if (!acq.Parameters.getEnable())
            continue;
        for (int c = 1; c < NxAlarmAcq::TARGET_COUNT; ++c) {
            if (!acq.hasChannel(c))
                continue;
            acq.Targets[size_t(c)].resetMeasure();
            acq.Targets[size_t(c)].InTimeWindow = false;
        }
    }
}

// The result tells whether the frame's end time fits the recording window; it does not say whether
// an alarm was found. When given, last receives that end time first, then the time of the latest
// value examined that is not before start.
bool NxAlarmDetection::alarmProcess(NxFrame& frame, Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& stop,
                                    Nx::NxTimeSpec* last, NxStatusRec status)
{
    Nx::NxAdvancedTimeSpec first, end;
    unsigned short number = 0;
    if (!NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, first, end, number) || frame.isNull())
        return false;
    const Nx::NxTimeSpec sample = end.toTimeSpec();
    if (!sample.isValid())
        return false;
    if (last)
        *last = sample;
    // The window includes start and excludes stop. For 10:00:00 to 10:05:00, a frame ending at
    // 10:05:00 gives false in either case, while one ending at 09:59:59 gives false only in
    // RecWaiting.
    const bool result = status == RecWaiting ? (sample >= start && sample < stop) : sample < stop;

    auto const* raw = static_cast<unsigned char const*>(frame.data());
    uint32_t marking[2];
    uint32_t flags[11];
    // Taken from the raw frame even for targets whose values come from a computed block. memcpy
    // avoids relying on the buffer's alignment.
    std::memcpy(marking, raw + tc_c_alarmDetectionMarkingAt, sizeof marking);
    std::memcpy(flags, raw + tc_c_alarmDetectionFlagsAt, sizeof flags);
    for (NxAlarmAcq& acq : m_slots) {
        if (!acq.Parameters.getEnable())
            continue;
        for (int c = 1; c < NxAlarmAcq::TARGET_COUNT; ++c) {
            if (!acq.hasChannel(c))
                continue;
            NxAlarmTarget& target = acq.Targets[size_t(c)];
            if (target.FrameType != frame.frameType())
                continue;
            unsigned char const* block = NxAlarmAcq::block(frame, target);
            if (!block)
                continue;
            for (uint32_t j = 0; j < target.ValuesPerFrame; ++j) {
                Nx::NxTimeSpec time;
                float value = 0.0f;
                // Times are 8 bytes apart and values 4, in two separate arrays: for j = 2 the time
                // is at TimeOffset + 16 and the value at ValueOffset + 8.
                std::memcpy(&time, block + target.TimeOffset + 8 * j, sizeof time);
                std::memcpy(&value, block + target.ValueOffset + 4 * j, sizeof value);
                // Skipped rather than ending the loop, since later values of the same frame can
                // still fall inside the window.
                if (!time.isValid() || time < start)
                    continue;
                if (last)
                    *last = time;
                // Values within a frame are taken to be in time order, so the first one at or past
                // stop ends the loop. An active alarm stays active here until forceEndAllAlarm
                // closes it.
                if (!(time < stop)) {
                    target.InTimeWindow = false;
                    break;
                }
                target.InTimeWindow = true;
                alarmDetection(target, value, time, marking, flags);
            }
        }
    }
    return result;
}

// A pending alarm was never announced with newStartAlarm, so it is discarded silently; an active
// one ends at the given time with the given reason.
void NxAlarmDetection::forceEndAllAlarm(NxTools::NxAlarm::NxAlarmTypeOfEnding ending, Nx::NxTimeSpec const& time)
{
    for (NxAlarmAcq& acq : m_slots) {
        if (!acq.Parameters.getEnable())
            continue;
        for (int c = 1; c < NxAlarmAcq::TARGET_COUNT; ++c) {
            if (!acq.hasChannel(c))
                continue;
            NxAlarmTarget& target = acq.Targets[size_t(c)];
            if (target.DetectionState == NxAlarmTarget::STATE_ACTIVE)
                stopAlarm(target, time, ending);
            else
                target.resetMeasure();
        }
    }
}

void NxAlarmDetection::alarmDetection(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time,
                                      uint32_t const* marking, uint32_t const* flags)
{
    using NxTools::NxAlarm::ALARM_END_THRESHOLD_CROSSING;
    const bool marker = alarmDetectionIsMarker(value);
    // Marking bits add up over the whole alarm, whereas the flags of the channels in the mask are
    // replaced by the latest frame's.
    auto accumulate = [&] {
        target.Marking[0] |= marking[0];
        target.Marking[1] |= marking[1];
        for (int k = 0; k < 11; ++k)
            if (target.FlagChannelMask & (1u << k))
                target.Flag[k] = flags[k];
    };
    switch (target.DetectionState) {
    case NxAlarmTarget::STATE_IDLE:
        // A marker carries no measurement and so cannot start an alarm.
        if (marker || !testThreshold(target.InequalityDirection, value, target.Threshold))
            return;
        startAlarm(target, value, time);
        // Without a minimum duration the first crossing value is enough, and the pending state is
        // skipped.
        if (target.MinimumDuration.toNanoSeconds() == 0) {
            target.DetectionState = NxAlarmTarget::STATE_ACTIVE;
            emit newStartAlarm(target);
        } else {
            target.DetectionState = NxAlarmTarget::STATE_PENDING;
        }
        return;
    case NxAlarmTarget::STATE_PENDING: {
        const long long elapsed = time.toNanoSeconds() - target.StartTime.toNanoSeconds();
        // Done before the marker test, so a frame with a marker still adds its marking and flags
        // although it changes neither the extremum nor the state.
        accumulate();
        if (marker)
            return;
        testExtremum(target, value, time);
        const bool back = testReturnLevel(target.InequalityDirection, value, target.ReturnLevel);
        // Strictly longer than the minimum: with 1 s and a value every 200 ms, the value at 1.0 s
        // after the start is not enough and the one at 1.2 s confirms the alarm.
        const bool lasted = elapsed > target.MinimumDuration.toNanoSeconds();
        // One value can both complete the duration and be back past the return level; the start is
        // then signalled before the end, so listeners get the pair in order.
        if (back && lasted) {
            target.DetectionState = NxAlarmTarget::STATE_ACTIVE;
            emit newStartAlarm(target);
            stopAlarm(target, time, NxTools::NxAlarm::NxAlarmTypeOfEnding(ALARM_END_THRESHOLD_CROSSING));
        } else if (back) {
            // Back too early: the crossing is forgotten and no signal is sent.
            target.resetMeasure();
        } else if (lasted) {
            target.DetectionState = NxAlarmTarget::STATE_ACTIVE;
            emit newStartAlarm(target);
        }
        return;
    }
    case NxAlarmTarget::STATE_ACTIVE:
        accumulate();
        if (marker)
            return;
        testExtremum(target, value, time);
        if (testReturnLevel(target.InequalityDirection, value, target.ReturnLevel))
            stopAlarm(target, time, NxTools::NxAlarm::NxAlarmTypeOfEnding(ALARM_END_THRESHOLD_CROSSING));
        return;
    default:
        return;
    }
}

// The first value seeds the extremum, giving testExtremum something to compare with. The caller
// sets the state.
void NxAlarmDetection::startAlarm(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time)
{
    target.StartTime = time;
    target.ExtremumValue = value;
    target.ExtremumTime = time;
}

void NxAlarmDetection::stopAlarm(NxAlarmTarget& target, Nx::NxTimeSpec const& time,
                                 NxTools::NxAlarm::NxAlarmTypeOfEnding ending)
{
    target.DetectionState = NxAlarmTarget::STATE_ENDED;
    target.EndTime = time;
    // Every ending is kept as given, "Date_Reached" included: the event log writes its text.
    target.TypeOfEnding = ending;
    // Emitted before resetMeasure, while the target still holds the start, end and extremum of the
    // finished alarm.
    emit newAlarm(target);
    target.resetMeasure();
}

// A value equal to the threshold does not start an alarm, and neither does a NaN, since
// comparisons with it are false.
bool NxAlarmDetection::testThreshold(NxConf::NxAlarmComparatorType comparator, float value, float threshold)
{
    if (comparator == NxConf::ALARM_COMPARATOR_LOWER)
        return value < threshold;
    if (comparator == NxConf::ALARM_COMPARATOR_GREATER)
        return value > threshold;
    return false;
}

// Compares the opposite way to testThreshold. For "<" with threshold 200 and return level 204, 199
// starts the alarm, 202 keeps it going and 205 ends it, so small swings around 200 do not split
// it.
bool NxAlarmDetection::testReturnLevel(NxConf::NxAlarmComparatorType comparator, float value, float level)
{
    if (comparator == NxConf::ALARM_COMPARATOR_LOWER)
        return value > level;
    if (comparator == NxConf::ALARM_COMPARATOR_GREATER)
        return value < level;
    return false;
}

void NxAlarmDetection::testExtremum(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time)
{
    const bool lower = target.InequalityDirection == NxConf::ALARM_COMPARATOR_LOWER;
    const bool greater = target.InequalityDirection == NxConf::ALARM_COMPARATOR_GREATER;
    // Strict comparisons keep the time of the first occurrence: for "<" with 198, 195, 195, the
    // extremum stays at the second value's time.
    if ((lower && value < target.ExtremumValue) || (greater && value > target.ExtremumValue)) {
        target.ExtremumValue = value;
        target.ExtremumTime = time;
    }
}

} // namespace NxAcquisition
