#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxtimeformat.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

namespace NxConf {

// Date and time settings (display formats, time zone, daylight saving, clock source,
// NTP server) and the display texts of dates and times that follow them.
class NxConfDateTime : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr const char* DEFAULT_NTP_SERVER = "pool.ntp.org";

    explicit NxConfDateTime(QObject* parent = nullptr);
    NxConfDateTime(NxConfDateTime const& other, QObject* parent);
    ~NxConfDateTime() override;

    // Copies every setting through the setters, so every change signal fires once.
    NxConfDateTime& operator=(NxConfDateTime const& other);

    NxDateFormat dateFormat() const { return m_dateFormat; }
    NxTimeFormat timeFormat() const { return m_timeFormat; }
    QString timeZone() const { return m_timeZone; }
    bool daylightSavingTime() const { return m_daylightSavingTime; }
    NxDateTimeSource timeSource() const { return m_timeSource; }
    QString ntpServer() const { return m_ntpServer; }

    // Every accepted call emits, also with an unchanged value.
    int setDateFormat(NxDateFormat const& format);
    int setTimeFormat(NxTimeFormat const& format);
    int setTimeZone(QString const& zone);
    int setDaylightSavingTime(bool on);
    int setTimeSource(NxDateTimeSource const& source);
    // A host name or IPv4 literal; anything else answers 2 (the text reaches the NTP client).
    int setNtpServer(QString const& server);
    // Nothing is stored: the date and time go to the clock.
    int setDateTime(QDateTime const& dateTime);

    void buildTimezoneList();

    QString getDateTimeString(QDateTime const& dt) const;
    QString getDateTimeString_ms(QDateTime const& dt) const;
    QString getDateTimeString_us(QDateTime const& dt, int nanoseconds) const;
    QString getDateString(QDate const& d) const;
    QString getTimeString(QTime const& t) const;
    QString getFullTimeString(QTime const& t) const;
    void getStartStopDateTimeString(QDateTime const& start, QDateTime const& stop, QString const& timeZone,
                                    bool daylightSavingTime, bool withMilliseconds, QString& startText,
                                    QString& stopText) const;
    void getStartStopDateTimeString(QDateTime const& start, QDateTime const& stop, bool withMilliseconds,
                                    QString& startText, QString& stopText) const;

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Displayed time-zone labels in table order.
    QStringList timezoneLabels;

signals:
    void newDateFormat(NxConf::NxDateFormat format);
    void newTimeFormat(NxConf::NxTimeFormat format);
    void newTimeZone(QString zone);
    void newDaylightSavingTime(bool on);
    void newTimeSource(NxConf::NxDateTimeSource source);
    void newNtpServer(QString server);
    void newDateTime(QDateTime dateTime);

private:
    QString datePattern() const;
    bool is24h() const;

    NxDateFormat m_dateFormat{DATE_FORMAT_DMY};
    NxTimeFormat m_timeFormat{TIME_FORMAT_24H};
    QString m_timeZone;
    bool m_daylightSavingTime = false;
    NxDateTimeSource m_timeSource{DATE_TIME_SOURCE_MANUAL};
    QString m_ntpServer;
};

} // namespace NxConf
