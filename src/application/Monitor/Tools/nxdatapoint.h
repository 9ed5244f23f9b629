#pragma once

#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QVariant>

namespace NxMonit {

// One aggregated trend value: the value, the start of its aggregation period and the
// period's minimum, maximum and average.
class NxDataPoint {
public:
    // An invalid value; statistics not available.
    NxDataPoint() = default;
    NxDataPoint(QVariant const& value, NxTimeAndOffset const& timestamp);
    // Out of line: inlined into QVector's element access, GCC 12 takes the vector's shared
    // empty block for the target and warns of an overflow that cannot happen.
    NxDataPoint(NxDataPoint const& other);
    NxDataPoint& operator=(NxDataPoint const& other);
    NxDataPoint(NxDataPoint&& other) noexcept;
    NxDataPoint& operator=(NxDataPoint&& other) noexcept;
    ~NxDataPoint();

    bool isValid() const { return m_value.isValid(); }
    QVariant value() const { return m_value; }
    void setValue(QVariant const& value) { m_value = value; }
    NxTimeAndOffset const& timestamp() const { return m_timestamp; }
    void setTimestamp(NxTimeAndOffset const& timestamp) { m_timestamp = timestamp; }
    MinMaxAvgType const& statistics() const { return m_statistics; }
    void setStatistics(MinMaxAvgType const& statistics) { m_statistics = statistics; }
    double average() const { return m_statistics.dAvg; }
    // Sets the average only; returns it.
    double setAverage(double average);

private:
    QVariant m_value;
    NxTimeAndOffset m_timestamp;
    MinMaxAvgType m_statistics;
};

} // namespace NxMonit

Q_DECLARE_TYPEINFO(NxMonit::NxDataPoint, Q_MOVABLE_TYPE);
