#pragma once

#include "Acquisition/Flagging/nxdisturbancetype.h"
#include "Acquisition/Flagging/nxmeasuretype.h"
#include "Common/nxtimestamp.h"

#include <cstdint>

namespace NxAcquisition {

// One channel's part of a voltage event.
struct NxDisturbanceVoice {
    Nx::NxTimeSpec startTime;
    // For a signalling event in progress: the planned end.
    Nx::NxTimeSpec endTime;
    // Volts: minimum of a dip or interruption, maximum of a swell or signalling event, the
    // starting half-cycle of a rapid voltage change.
    float resVal = 0;
    float duMax = 0;
    float duSs = 0;
    Nx::NxTimeSpec duration;
    // Rapid voltage change: one window after its start.
    Nx::NxTimeSpec settleTime;
    // 0 idle, 1 in progress, 2 ended.
    int32_t state = 0;
    bool forceEnd = false;
    NxDisturbanceType type = DISTURBANCE_NONE;
    NxMeasureType measureType = MEASURE_PHASE_TO_NEUTRAL;

    // Back to idle for an event of this kind and measure; resVal and settleTime stay.
    void reset(NxDisturbanceType kind, NxMeasureType measure);

    // Every field but settleTime; two invalid start (or end) times are equal.
    bool operator==(NxDisturbanceVoice const& other) const;
    bool operator!=(NxDisturbanceVoice const& other) const { return !(*this == other); }
};

} // namespace NxAcquisition
