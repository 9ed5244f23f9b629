/*
 * Orders the aggregator's records by start, which its merge passes rely on.
 */
#include "Acquisition/Flagging/nxmanagedisturbancesig.h"

namespace NxAcquisition {

bool operator<(NxManageDisturbanceSig const& left, NxManageDisturbanceSig const& right)
{
    return left.startTime < right.startTime;
}

} // namespace NxAcquisition
