#include "Monitor/Dashboard/nxmonitoringrvcissue.h"

namespace NxMonit {

NxMonitoringRvcIssue::NxMonitoringRvcIssue(NxTimeAndOffset const& start, double duration, ChanIndexType channel,
                                           double deltaUMax, double deltaUss, QString const& channels)
    : NxMonitoringIssue(DIV_RVC, start, duration, channel, 0.0, 0.0, channels), m_deltaUMax(deltaUMax),
      m_deltaUss(deltaUss)
{
}

} // namespace NxMonit
