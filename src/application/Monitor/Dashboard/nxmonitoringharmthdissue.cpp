/*
 * Fixes the division to DIV_HARMONICS and the error to 0.0 for the base class, and adds the order
 * text that the issues model shows and summarises.
 */
#include "Monitor/Dashboard/nxmonitoringharmthdissue.h"

namespace NxMonit {

NxMonitoringHarmTHDIssue::NxMonitoringHarmTHDIssue(NxMonitoringResult const* result, NxTimeAndOffset const& start,
                                                   double duration, ChanIndexType channel, double residual,
                                                   QString const& order, QString const& channels)
    : NxMonitoringExceedanceIssue(result, DIV_HARMONICS, start, duration, channel, residual, 0.0, channels),
      m_order(order)
{
}

} // namespace NxMonit
