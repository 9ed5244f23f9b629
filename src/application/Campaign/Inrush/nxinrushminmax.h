#pragma once

#include "Common/nxtimestamp.h"

namespace NxCamp {

// One display point of an inrush curve: its value, minimum and maximum with their times.
class NxInrushMinMax {
public:
    NxInrushMinMax() { reset(); }
    NxInrushMinMax(double minValue, double maxValue, double value, Nx::NxTimeSpec const& minTime,
                   Nx::NxTimeSpec const& maxTime, Nx::NxTimeSpec const& time);

    // Minimum the largest finite double, maximum its negative, no value, default times.
    void reset();
    // The value and its time; it also becomes the minimum or the maximum when it passes them.
    void setValue(double value, Nx::NxTimeSpec const& time);
    void setMin(double value, Nx::NxTimeSpec const& time)
    {
        m_minValue = value;
        m_minTime = time;
    }
    void setMax(double value, Nx::NxTimeSpec const& time)
    {
        m_maxValue = value;
        m_maxTime = time;
    }

    double getMinValue() const { return m_minValue; }
    double getMaxValue() const { return m_maxValue; }
    double getValue() const { return m_value; }
    Nx::NxTimeSpec getMinTime() const { return m_minTime; }
    Nx::NxTimeSpec getMaxTime() const { return m_maxTime; }
    Nx::NxTimeSpec getTime() const { return m_time; }

private:
    double m_minValue;
    double m_maxValue;
    double m_value;
    Nx::NxTimeSpec m_minTime;
    Nx::NxTimeSpec m_maxTime;
    Nx::NxTimeSpec m_time;
};

} // namespace NxCamp
