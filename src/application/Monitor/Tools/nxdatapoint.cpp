/*
 * Builds a data point from a value and its time stamp and defines the defaulted copy, move and
 * destruction members; setting the average leaves the other statistics as they were.
 */
#include "Monitor/Tools/nxdatapoint.h"

namespace NxMonit {

NxDataPoint::NxDataPoint(QVariant const& value, NxTimeAndOffset const& timestamp)
    : m_value(value), m_timestamp(timestamp)
{
}

NxDataPoint::NxDataPoint(NxDataPoint const& other) = default;
NxDataPoint& NxDataPoint::operator=(NxDataPoint const& other) = default;
NxDataPoint::NxDataPoint(NxDataPoint&& other) noexcept = default;
NxDataPoint& NxDataPoint::operator=(NxDataPoint&& other) noexcept = default;
NxDataPoint::~NxDataPoint() = default;

double NxDataPoint::setAverage(double average)
{
    m_statistics.dAvg = average;
    return average;
}

} // namespace NxMonit
