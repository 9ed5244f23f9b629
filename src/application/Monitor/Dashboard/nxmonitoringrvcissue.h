#pragma once

#include "Monitor/Dashboard/nxmonitoringissue.h"

namespace NxMonit {

// A rapid voltage change with its largest and steady-state deviations (percent of nominal).
class NxMonitoringRvcIssue : public NxMonitoringIssue {
public:
    NxMonitoringRvcIssue(NxTimeAndOffset const& start, double duration, ChanIndexType channel, double deltaUMax,
                         double deltaUss, QString const& channels);

    double deltaUMax() const { return m_deltaUMax; }
    double deltaUss() const { return m_deltaUss; }

private:
    double m_deltaUMax;
    double m_deltaUss;
};

} // namespace NxMonit
