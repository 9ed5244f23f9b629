/*
 * Resets polyphase voltage events to idle and orders them in time, with DEFAULT_TIME standing for
 * a time that is not set.
 */
#include "Acquisition/Flagging/nxdisturbance.h"

namespace NxAcquisition {

namespace {

// Validity alone is not enough, because init stores DEFAULT_TIME in the stamps.
bool isSetDisturbanceStamp(Nx::NxTimeSpec const& stamp)
{
    return stamp.isValid() && stamp != Nx::DEFAULT_TIME;
}

} // namespace

NxDisturbance::NxDisturbance()
{
    // Runs this class's init even when a derived object is being built; a derived override must be
    // called by its own constructor.
    NxDisturbance::init(DISTURBANCE_NONE, MEASURE_PHASE_TO_NEUTRAL);
}

void NxDisturbance::init(NxDisturbanceType kind, NxMeasureType measure)
{
    type = kind;
    measureType = measure;
    state = 0;
    // Voices start as phase-to-neutral whatever the measure; resetVoice applies the event's own.
    for (auto& voice : voices)
        voice.reset(kind, MEASURE_PHASE_TO_NEUTRAL);
    channelMask = 0;
    channelCount = 0;
    forceEnd = false;
    startTime = Nx::DEFAULT_TIME;
    endTime = Nx::DEFAULT_TIME;
    duration = Nx::DEFAULT_TIME;
    duMax = 0;
    duSs = 0;
    endChannel = NO_END_CHANNEL;
}

bool operator<(NxDisturbance const& left, NxDisturbance const& right)
{
    if (isSetDisturbanceStamp(right.endTime) || isSetDisturbanceStamp(left.endTime))
        return left.endTime < right.endTime;
    return left.startTime < right.startTime;
}

} // namespace NxAcquisition
