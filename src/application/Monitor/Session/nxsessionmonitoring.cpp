#include "Monitor/Session/nxsessionmonitoring.h"

namespace NxMonit {

NxSessionMonitoring::NxSessionMonitoring(QObject* parent) : NxSessionElement(parent) {}

NxSessionMonitoring::~NxSessionMonitoring() = default;

DataType NxSessionMonitoring::GetDataType() const
{
    return DataTypeMonitoring;
}

NxTimeAndOffset NxSessionMonitoring::GetStartTime() const
{
    return m_schedule.GetStart();
}

NxTimeAndOffset NxSessionMonitoring::GetEndTime() const
{
    return m_schedule.GetActualEnd();
}

QString NxSessionMonitoring::GetSearchName() const
{
    return icpBaseName;
}

void NxSessionMonitoring::LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                                     QJsonObject const& stop)
{
    m_schedule.Init();
    m_schedule.SetName(displayName);
    if (hasStart) {
        m_schedule.LoadFromJSON(start, 0);
        if (hasStop)
            m_schedule.LoadFromJSON_OnlyStopConditions(stop);
    } else if (hasStop) {
        m_schedule.LoadFromJSON(stop, 0);
    }
}

} // namespace NxMonit
