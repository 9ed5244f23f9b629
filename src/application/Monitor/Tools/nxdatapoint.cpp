#include "nxdatapoint.h"

namespace NxMonit {

NxDataPoint::NxDataPoint(QVariant const& value, NxTimeAndOffset const& timestamp)
    : m_value(value), m_timestamp(timestamp)
{
}

double NxDataPoint::setAverage(double average)
{
    m_statistics.dAvg = average;
    return average;
}

} // namespace NxMonit
