#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace NxTools {

// A time zone chosen by its displayed label plus a daylight-saving switch.
// The clock stays in UTC; local times are UTC-marked date-times shifted by the offset.
class NxDateTimeZone {
public:
    static constexpr int ZONE_COUNT = 73;
    static const char* const o_i_displayedTimezoneList[ZONE_COUNT];
    static const char* const o_i_timezoneList[ZONE_COUNT];
    static constexpr const char* DEFAULT_LABEL = "(GMT) Coordinated Universal Time";

    NxDateTimeZone();
    NxDateTimeZone(QString label, bool daylightSaving);

    void setTimeZone(QString label);
    void setDaylightSavingTime(bool on) { m_daylightSaving = on; }
    void setDateTimeUTC(QDateTime const& dt);
    NxDateTimeZone& operator=(QDateTime const& dt);

    QDateTime utcToLocal(QDateTime t) const;
    QDateTime localToUtc(QDateTime t) const;
    // False for a wall time the clocks skip (a daylight-saving gap): it does not come back
    // from UTC as it went.
    bool isExistingLocal(QDateTime const& local) const;
    // A typed wall time in UTC; one in a gap is taken an hour earlier; invalid when that
    // does not exist either.
    QDateTime typedLocalToUtc(QDateTime local) const;
    QDateTime currentDateTime() const;
    int daylightTimeOffset(QDateTime t) const;

    QString const& displayedLabel() const { return m_label; }
    QString const& zoneName() const { return m_zoneName; }
    bool daylightSaving() const { return m_daylightSaving; }
    QDateTime const& dateTime() const { return m_dateTime; }

    static bool indexToDisplayedTimezone(int index, QString& label);
    static bool displayedTimezoneToIndex(QString const& label, int& index);
    static bool indexToNameOfTimezone(int index, QString& name);
    static bool nameOfTimezoneToIndex(QString const& name, int& index);
    static bool nameOfTimezoneToTimezoneDisplayed(QString const& name, QString& label);
    static void timezoneDisplayedToNameOfTimezone(QString const& label, QString& name);
    static QStringList getListofTimezoneDisplayed();

private:
    int offsetAt(QDateTime const& t) const;

    QDateTime m_dateTime;
    bool m_daylightSaving = false;
    QString m_zoneName;
    QString m_label;
};

} // namespace NxTools
