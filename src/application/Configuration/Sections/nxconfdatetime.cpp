#include "nxconfdatetime.h"

namespace NxConf {

NxConfDateTime::NxConfDateTime(QObject* parent)
    : QObject(parent), m_timeZone(QStringLiteral("(GMT) Coordinated Universal Time"))
{
}

NxConfDateTime::~NxConfDateTime() = default;

NxConfDateTime& NxConfDateTime::operator=(NxConfDateTime const& other)
{
    if (this == &other)
        return *this;
    setTimeSource(other.m_timeSource);
    setNtpServer(other.m_ntpServer);
    setTimeZone(other.m_timeZone);
    setDaylightSavingTime(other.m_daylightSavingTime);
    return *this;
}

int NxConfDateTime::setDateTime(QDateTime const& dateTime)
{
    emit newDateTime(dateTime);
    return 0;
}

int NxConfDateTime::setNtpServer(QString const& server)
{
    m_ntpServer = server;
    emit newNtpServer(m_ntpServer);
    return 0;
}

int NxConfDateTime::setTimeSource(NxDateTimeSource source)
{
    if (source.value() < DATE_TIME_SOURCE_MANUAL || source.value() > DATE_TIME_SOURCE_GPS)
        return 2;
    m_timeSource = source;
    emit newTimeSource(m_timeSource);
    return 0;
}

int NxConfDateTime::setTimeZone(QString const& zone)
{
    m_timeZone = zone;
    emit newTimeZone(m_timeZone);
    return 0;
}

int NxConfDateTime::setDaylightSavingTime(bool on)
{
    m_daylightSavingTime = on;
    emit newDaylightSavingTime(on);
    return 0;
}

} // namespace NxConf
