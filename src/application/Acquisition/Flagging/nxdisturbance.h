#pragma once

#include "Acquisition/Flagging/nxdisturbancetype.h"
#include "Acquisition/Flagging/nxdisturbancevoice.h"
#include "Acquisition/Flagging/nxmeasuretype.h"
#include "Common/nxtimestamp.h"

#include <array>
#include <cstdint>

namespace NxAcquisition {

// A polyphase voltage event: copied by value between the detector, its aggregators and the
// readers of the finished events.
class NxDisturbance {
public:
    static constexpr int VOICE_COUNT = 4;
    // endChannel when no channel ends the event.
    static constexpr uint8_t NO_END_CHANNEL = 4;

    NxDisturbance();
    virtual ~NxDisturbance() = default;
    NxDisturbance(NxDisturbance const&) = default;
    NxDisturbance& operator=(NxDisturbance const&) = default;

    // Idle event of this kind and measure; nominalValue, hysteresis, threshold, resVal and
    // frameIndex stay.
    virtual void init(NxDisturbanceType kind, NxMeasureType measure);

    // Whether channel k takes part: below channelCount and in channelMask.
    bool hasChannel(int k) const { return k < channelCount && (channelMask & (1u << k)) != 0; }
    // Reset of a voice as the event's own kind and measure.
    void resetVoice(int k) { voices[k].reset(type, measureType); }

    NxDisturbanceType type = DISTURBANCE_NONE;
    // Volts: declared input voltage of the measure.
    float nominalValue = 0;
    // Percent of nominalValue.
    float hysteresis = 0;
    float threshold = 0;
    float resVal = 0;
    float duMax = 0;
    float duSs = 0;
    // Rapid voltage change: polyphase duration; signalling: the configured duration.
    Nx::NxTimeSpec duration;
    Nx::NxTimeSpec startTime;
    Nx::NxTimeSpec endTime;
    std::array<NxDisturbanceVoice, VOICE_COUNT> voices;
    uint8_t channelMask = 0;
    uint8_t channelCount = 0;
    // 0 idle, 1 open, 2 being emitted.
    int32_t state = 0;
    NxMeasureType measureType = MEASURE_PHASE_TO_NEUTRAL;
    // Raw frame in which the event was last analysed.
    uint16_t frameIndex = 0;
    bool forceEnd = false;
    uint8_t endChannel = NO_END_CHANNEL;
};

// By end time when one of them has it set (the right-hand one first), by start time otherwise.
bool operator<(NxDisturbance const& left, NxDisturbance const& right);

} // namespace NxAcquisition
