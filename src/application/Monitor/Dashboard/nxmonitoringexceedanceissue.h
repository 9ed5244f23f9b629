#pragma once

#include "Monitor/Dashboard/nxmonitoringissue.h"

namespace NxMonit {

class NxMonitoringResult;

// A slow-variation period outside its limits. While its result exists the result's statistics
// are read through the link; the result's destructor hands them over and cuts the link, so
// the issue keeps answering after the result set is gone. A copy holds the values of the
// moment it was made and no link.
class NxMonitoringExceedanceIssue : public NxMonitoringIssue {
public:
    NxMonitoringExceedanceIssue(NxMonitoringResult const* result, NxMonitorDivisionType type,
                                NxTimeAndOffset const& start, double duration, ChanIndexType channel, double residual,
                                double error, QString const& channels);
    NxMonitoringExceedanceIssue(NxMonitoringExceedanceIssue const& other);
    NxMonitoringExceedanceIssue& operator=(NxMonitoringExceedanceIssue const& other);
    ~NxMonitoringExceedanceIssue() override;

    double minResidualValue() const;
    double maxResidualValue() const;
    // Percent of time the limits must hold.
    double condition() const;
    // Percent of periods inside the limits.
    double perCentPassed() const;
    // The quantity of the condition judged.
    MeasurementType measurementType() const;

    // The result the statistics are read from, null once detached.
    NxMonitoringResult const* linkedResult() const { return m_result; }
    // A copied result takes over the link: the stored copy is the one that lives on.
    void relinkToResult(NxMonitoringResult const* result) { m_result = result; }
    // Called by the linked result as it goes: keeps its values.
    void detachFromResult();

private:
    void snapshot();

    NxMonitoringResult const* m_result;
    double m_minResidual = 0.0;
    double m_maxResidual = 0.0;
    double m_condition = 0.0;
    double m_perCentPassed = 0.0;
    MeasurementType m_measType = MeasNone;
};

} // namespace NxMonit
