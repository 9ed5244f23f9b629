#include "Monitor/Params/nxmonitoringscheduletype.h"

#include "Monitor/Tools/nxjsonlabels.h"

#include <QJsonValue>

namespace NxMonit {

namespace {

bool scheduleKeyIs(QString const& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString scheduleStopText(QJsonValue const& node)
{
    return node.toObject().value(QStringLiteral("Value")).toString();
}

} // namespace

NxMonitoringScheduleType::NxMonitoringScheduleType()
{
    Init();
}

NxMonitoringScheduleType::~NxMonitoringScheduleType() = default;

void NxMonitoringScheduleType::Init()
{
    NxBaseScheduleType::Init();
    m_stopAlarmEndType = m_stopTransientEndType = m_stopTrendEndType = 0;
    m_stopAlarmTime.Init();
    m_stopTransientTime.Init();
    m_stopTrendTime.Init();
}

void NxMonitoringScheduleType::LoadFromJSON(QJsonObject const& obj, int level)
{
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        if (LoadFromJSONLevel(obj, key, level, false))
            continue;
        quint8* endType = nullptr;
        NxTimeAndOffset* time = nullptr;
        if (scheduleKeyIs(key, "StopAlarm")) {
            endType = &m_stopAlarmEndType;
            time = &m_stopAlarmTime;
        } else if (scheduleKeyIs(key, "StopTransient")) {
            endType = &m_stopTransientEndType;
            time = &m_stopTransientTime;
        } else if (scheduleKeyIs(key, "StopTrend")) {
            endType = &m_stopTrendEndType;
            time = &m_stopTrendTime;
        } else {
            continue;
        }
        const QJsonObject stop = it.value().toObject();
        for (auto s = stop.constBegin(); s != stop.constEnd(); ++s) {
            if (scheduleKeyIs(s.key(), "StatusStop")) {
                bool found = false;
                const ScheduleEndType end = GetScheduledEndFromJSON_String(scheduleStopText(s.value()), found);
                if (found)
                    *endType = quint8(end);
            } else if (scheduleKeyIs(s.key(), "Stop")) {
                time->LoadFromJSONString(scheduleStopText(s.value()));
            }
        }
    }
}

} // namespace NxMonit
