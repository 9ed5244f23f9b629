#pragma once

#include "Monitor/Profile/nxbasescheduletype.h"
#include "Monitor/Tools/nxtimeandoffset.h"

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// The schedule of a monitoring campaign: the base schedule and how and when the alarm,
// transient and trend recordings it started came to an end.
class NxMonitoringScheduleType : public NxBaseScheduleType {
public:
    NxMonitoringScheduleType();
    virtual ~NxMonitoringScheduleType();

    virtual void Init();
    using NxBaseScheduleType::LoadFromJSON_OnlyStopConditions;
    // The base schedule's keys first, then "StopAlarm", "StopTransient" and "StopTrend".
    void LoadFromJSON(QJsonObject const& obj, int level);

    quint8 GetStopAlarmEndType() const { return m_stopAlarmEndType; }
    NxTimeAndOffset const& GetStopAlarmTime() const { return m_stopAlarmTime; }
    quint8 GetStopTransientEndType() const { return m_stopTransientEndType; }
    NxTimeAndOffset const& GetStopTransientTime() const { return m_stopTransientTime; }
    quint8 GetStopTrendEndType() const { return m_stopTrendEndType; }
    NxTimeAndOffset const& GetStopTrendTime() const { return m_stopTrendTime; }

private:
    quint8 m_stopAlarmEndType = 0; // ScheduleEndType
    NxTimeAndOffset m_stopAlarmTime;
    quint8 m_stopTransientEndType = 0;
    NxTimeAndOffset m_stopTransientTime;
    quint8 m_stopTrendEndType = 0;
    NxTimeAndOffset m_stopTrendTime;
};

} // namespace NxMonit
