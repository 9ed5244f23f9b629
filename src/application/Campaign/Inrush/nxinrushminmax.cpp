#include "Campaign/Inrush/nxinrushminmax.h"

#include <limits>

namespace NxCamp {

NxInrushMinMax::NxInrushMinMax(double minValue, double maxValue, double value, Nx::NxTimeSpec const& minTime,
                               Nx::NxTimeSpec const& maxTime, Nx::NxTimeSpec const& time)
    : m_minValue(minValue), m_maxValue(maxValue), m_value(value), m_minTime(minTime), m_maxTime(maxTime), m_time(time)
{
}

void NxInrushMinMax::reset()
{
    m_minValue = std::numeric_limits<double>::max();
    m_maxValue = -std::numeric_limits<double>::max();
    m_value = std::numeric_limits<double>::quiet_NaN();
    m_minTime = m_maxTime = m_time = Nx::DEFAULT_TIME;
}

void NxInrushMinMax::setValue(double value, Nx::NxTimeSpec const& time)
{
    m_value = value;
    m_time = time;
    if (value < m_minValue) {
        m_minValue = value;
        m_minTime = time;
    }
    if (value > m_maxValue) {
        m_maxValue = value;
        m_maxTime = time;
    }
}

} // namespace NxCamp
