#pragma once

#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"

namespace NxMonit {

// A harmonic, interharmonic or THD period outside its limits; listed under the voltage
// harmonics division also for currents, with no error.
class NxMonitoringHarmTHDIssue : public NxMonitoringExceedanceIssue {
public:
    NxMonitoringHarmTHDIssue(NxMonitoringResult const* result, NxTimeAndOffset const& start, double duration,
                             ChanIndexType channel, double residual, QString const& order, QString const& channels);

    QString order() const { return m_order; }

private:
    QString m_order;
};

} // namespace NxMonit
