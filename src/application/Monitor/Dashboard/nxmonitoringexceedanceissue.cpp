/*
 * Answers the statistics of an exceedance from one of two sources: the linked result while there
 * is one, the issue's own stored values otherwise. Every getter makes that choice by testing the
 * link. Copying, assigning and detaching read through the getters, so they capture the right
 * values whichever source is in force.
 */
#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"

#include "Monitor/Results/nxmonitoringresult.h"

namespace NxMonit {

NxMonitoringExceedanceIssue::NxMonitoringExceedanceIssue(NxMonitoringResult const* result, NxMonitorDivisionType type,
                                                         NxTimeAndOffset const& start, double duration,
                                                         ChanIndexType channel, double residual, double error,
                                                         QString const& channels)
    : NxMonitoringIssue(type, start, duration, channel, residual, error, channels), m_result(result)
{
}

NxMonitoringExceedanceIssue::NxMonitoringExceedanceIssue(NxMonitoringExceedanceIssue const& other)
    : NxMonitoringIssue(other), m_result(nullptr), m_minResidual(other.minResidualValue()),
      m_maxResidual(other.maxResidualValue()), m_condition(other.condition()), m_perCentPassed(other.perCentPassed()),
      m_measType(other.measurementType())
{
}

NxMonitoringExceedanceIssue& NxMonitoringExceedanceIssue::operator=(NxMonitoringExceedanceIssue const& other)
{
    // Without this test an assignment to itself would cut the object's own link at the end.
    if (this == &other)
        return *this;
    NxMonitoringIssue::operator=(other);
    // The result does not know this object: keep values, not a link it would never cut.
    m_minResidual = other.minResidualValue();
    m_maxResidual = other.maxResidualValue();
    m_condition = other.condition();
    m_perCentPassed = other.perCentPassed();
    m_measType = other.measurementType();
    m_result = nullptr;
    return *this;
}

NxMonitoringExceedanceIssue::~NxMonitoringExceedanceIssue() = default;

double NxMonitoringExceedanceIssue::minResidualValue() const
{
    return m_result != nullptr ? m_result->minimum : m_minResidual;
}

double NxMonitoringExceedanceIssue::maxResidualValue() const
{
    return m_result != nullptr ? m_result->maximum : m_maxResidual;
}

double NxMonitoringExceedanceIssue::condition() const
{
    // The result counts in tenths of a percent: a coverage of 950 reads as 95.0.
    return m_result != nullptr ? m_result->condition.coveragePerMil / 10.0 : m_condition;
}

double NxMonitoringExceedanceIssue::perCentPassed() const
{
    // Same scale as the condition: a share of 932 reads as 93.2 percent.
    return m_result != nullptr ? m_result->shareInside / 10.0 : m_perCentPassed;
}

MeasurementType NxMonitoringExceedanceIssue::measurementType() const
{
    return m_result != nullptr ? m_result->condition.measType : m_measType;
}

void NxMonitoringExceedanceIssue::snapshot()
{
    // Without a link the getters return these very fields, so a repeated snapshot leaves them
    // unchanged.
    m_minResidual = minResidualValue();
    m_maxResidual = maxResidualValue();
    m_condition = condition();
    m_perCentPassed = perCentPassed();
    m_measType = measurementType();
}

void NxMonitoringExceedanceIssue::detachFromResult()
{
    // The values must be stored before the link is cut; afterwards the getters would return the
    // old fields.
    snapshot();
    m_result = nullptr;
}

} // namespace NxMonit
