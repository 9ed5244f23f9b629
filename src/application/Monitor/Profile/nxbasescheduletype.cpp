#include "Monitor/Profile/nxbasescheduletype.h"

#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

namespace NxMonit {

namespace {

QString scheduleValueText(QJsonObject const& schedule, QString const& key)
{
    return schedule.value(key).toObject().value(QStringLiteral("Value")).toString();
}

} // namespace

NxBaseScheduleType::NxBaseScheduleType()
{
    Init();
}

NxBaseScheduleType::NxBaseScheduleType(NxBaseScheduleType const& other)
    : m_name(other.m_name), m_start(other.m_start), m_programmedEnd(other.m_programmedEnd),
      m_actualEnd(other.m_actualEnd), m_timeSync(other.m_timeSync), m_timeSource(other.m_timeSource),
      m_endType(other.m_endType), m_startStatus(other.m_startStatus)
{
    CorrectSearchName(m_name);
}

NxBaseScheduleType& NxBaseScheduleType::operator=(NxBaseScheduleType const& other)
{
    m_name = other.m_name;
    CorrectSearchName(m_name);
    m_start = other.m_start;
    m_programmedEnd = other.m_programmedEnd;
    m_actualEnd = other.m_actualEnd;
    m_timeSync = other.m_timeSync;
    m_timeSource = other.m_timeSource;
    m_endType = other.m_endType;
    m_startStatus = other.m_startStatus;
    return *this;
}

void NxBaseScheduleType::Init()
{
    m_name = QStringLiteral("_");
    for (NxTimeAndOffset* t : {&m_start, &m_programmedEnd, &m_actualEnd}) {
        t->SetToInvalidYear();
        t->nOffsetSec = 0;
    }
    m_timeSync = TimeUnsynchronized;
    m_timeSource = 0;
    m_endType = EndDateReached;
    m_startStatus = 0;
}

void NxBaseScheduleType::SetName(QString const& name)
{
    m_name = name;
    CorrectSearchName(m_name);
}

void NxBaseScheduleType::SetStart(NxTimeAndOffset const& start)
{
    m_start = start;
    m_startStatus = 1;
}

void NxBaseScheduleType::SetStartUTC(qint32 seconds)
{
    m_start.nUTCSec = quint64(qint64(seconds));
    m_startStatus = 1;
}

void NxBaseScheduleType::SetProgrammedEndUTC(qint32 seconds)
{
    m_programmedEnd.nUTCSec = quint64(qint64(seconds));
}

void NxBaseScheduleType::SetActualEndUTC(qint32 seconds)
{
    m_actualEnd.nUTCSec = quint64(qint64(seconds));
}

bool NxBaseScheduleType::LoadFromJSONLevel(QJsonObject const& schedule, QString const& key, int offsetSeconds,
                                           bool onlyValid)
{
    const QString text = scheduleValueText(schedule, key);
    bool found = false;
    if (key == QLatin1String("Name")) {
        if (!onlyValid || m_name.isEmpty())
            SetName(text);
    } else if (key == QLatin1String("Start")) {
        NxTimeAndOffset scratch;
        scratch.LoadFromJSONString(text);
        if (!onlyValid || scratch.GetIsValidYear()) {
            m_start.LoadFromJSONString(text);
            m_start.nOffsetSec = offsetSeconds;
        }
    } else if (key == QLatin1String("StatusStartTimeSynchro")) {
        const TimeSyncType sync = GetTimeSyncFromJSON_String(text, found);
        if (!onlyValid || found)
            m_timeSync = quint8(sync);
    } else if (key == QLatin1String("StatusStartTimeType")) {
        const int source = GetTimeSourceFromJSON_String(text, found);
        if (!onlyValid || found)
            m_timeSource = quint8(source);
    } else if (key == QLatin1String("StatusStop")) {
        // An unknown reason is stored as the first one, never as the decoder's "unknown".
        const ScheduleEndType end = GetScheduledEndFromJSON_String(text, found);
        if (found)
            m_endType = quint8(end);
        else if (!onlyValid)
            m_endType = EndDateReached;
    } else if (key == QLatin1String("Stop")) {
        m_actualEnd.LoadFromJSONString(text);
    } else if (key == QLatin1String("StopProgrammed")) {
        m_programmedEnd.LoadFromJSONString(text);
        m_programmedEnd.nOffsetSec = offsetSeconds;
    } else {
        return false;
    }
    return true;
}

void NxBaseScheduleType::LoadFromJSON(QJsonObject const& schedule, int offsetSeconds)
{
    for (auto it = schedule.begin(); it != schedule.end(); ++it)
        LoadFromJSONLevel(schedule, it.key(), offsetSeconds, false);
}

void NxBaseScheduleType::LoadFromJSON_OnlyStopConditions(QJsonObject const& schedule)
{
    for (auto it = schedule.begin(); it != schedule.end(); ++it)
        LoadFromJSONLevel(schedule, it.key(), 0, true);
}

} // namespace NxMonit
