/*
 * Resets one channel's part of an event and compares two of them field by field.
 */
#include "Acquisition/Flagging/nxdisturbancevoice.h"

namespace NxAcquisition {

namespace {

bool sameVoiceStamp(Nx::NxTimeSpec const& a, Nx::NxTimeSpec const& b)
{
    // Tested before ==, so two unset stamps match however NxTimeSpec compares invalid values.
    if (!a.isValid() && !b.isValid())
        return true;
    return a == b;
}

} // namespace

// resVal keeps the old event's value, so the code that starts a new event must assign it.
void NxDisturbanceVoice::reset(NxDisturbanceType kind, NxMeasureType measure)
{
    state = 0;
    forceEnd = false;
    startTime = Nx::DEFAULT_TIME;
    endTime = Nx::DEFAULT_TIME;
    duration = Nx::DEFAULT_TIME;
    duMax = 0;
    duSs = 0;
    type = kind;
    measureType = measure;
}

bool NxDisturbanceVoice::operator==(NxDisturbanceVoice const& other) const
{
    return sameVoiceStamp(startTime, other.startTime) && sameVoiceStamp(endTime, other.endTime) &&
           resVal == other.resVal && duMax == other.duMax && duSs == other.duSs && duration == other.duration &&
           state == other.state && forceEnd == other.forceEnd && type == other.type &&
           measureType == other.measureType;
}

} // namespace NxAcquisition
