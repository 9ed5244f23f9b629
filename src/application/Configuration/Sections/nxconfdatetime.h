#pragma once

#include "nxdatetimesource.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace NxConf {

// Date and time settings: clock source, NTP server, time zone and daylight saving.
class NxConfDateTime : public QObject {
    Q_OBJECT
public:
    explicit NxConfDateTime(QObject* parent = nullptr);
    ~NxConfDateTime() override;

    // Copies every setting through the setters, so the change signals fire.
    NxConfDateTime& operator=(NxConfDateTime const& other);

    NxDateTimeSource timeSource() const { return m_timeSource; }
    QString ntpServer() const { return m_ntpServer; }
    QString timeZone() const { return m_timeZone; }
    bool daylightSavingTime() const { return m_daylightSavingTime; }

    // The section stores nothing: the date and time go to the clock.
    int setDateTime(QDateTime const& dateTime);
    int setNtpServer(QString const& server);
    int setTimeSource(NxDateTimeSource source);
    int setTimeZone(QString const& zone);
    int setDaylightSavingTime(bool on);

signals:
    void newDateTime(QDateTime dateTime);
    void newNtpServer(QString server);
    void newTimeSource(NxConf::NxDateTimeSource source);
    void newTimeZone(QString zone);
    void newDaylightSavingTime(bool on);

private:
    NxDateTimeSource m_timeSource{DATE_TIME_SOURCE_MANUAL};
    QString m_ntpServer;
    QString m_timeZone;
    bool m_daylightSavingTime = false;
};

} // namespace NxConf
