/*
 * Orders channel notices for sorting; an end time that is invalid or still the default counts as
 * unset and gives way to the start.
 */
#include "Acquisition/Flagging/nxdisturbancesig.h"

namespace NxAcquisition {

namespace {

bool isSetSigStamp(Nx::NxTimeSpec const& stamp)
{
    return stamp.isValid() && stamp != Nx::DEFAULT_TIME;
}

} // namespace

bool operator<(NxDisturbanceSig const& left, NxDisturbanceSig const& right)
{
    if (isSetSigStamp(left.endTime) && isSetSigStamp(right.endTime))
        return left.endTime < right.endTime;
    return left.startTime < right.startTime;
}

} // namespace NxAcquisition
