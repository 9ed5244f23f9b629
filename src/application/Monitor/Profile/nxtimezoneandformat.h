#pragma once

#include "Monitor/Tools/nxtimeandoffset.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// The date and time settings of the instrument that recorded a campaign (its "DateTime"
// object): mainly the UTC offset of the instrument's local time, which every time stamp of
// the session is given, and the display formats, clock source and time server. A plain
// value owned by the session's profile; GUI thread.
class NxTimeZoneAndFormat {
public:
    NxTimeZoneAndFormat();
    NxTimeZoneAndFormat(NxTimeZoneAndFormat const& other) = default;
    NxTimeZoneAndFormat& operator=(NxTimeZoneAndFormat const& other) = default;

    void Init();
    // Reads the "DateTime" object; unknown labels fall back to the first format or source
    // and to the coordinated universal time zone.
    void LoadFromJSON(QJsonObject const& dateTime);

    // The zone's offset in seconds plus the shift in effect when daylight saving is on.
    void GetOffsetFromUTC(int& out) const;
    int GetOffsetSecondsOfInstLocalTimeZone() const;
    // The instant's offset (0 first unless keep) plus the local zone's; returns it.
    int AddOffsetOfInstLocalTimeZone(NxTimeAndOffset& instant, bool keep) const;

    quint8 GetTimeSource() const { return m_timeSource; }
    quint8 GetDateFormat() const { return m_dateFormat; }
    quint8 GetTimeFormat() const { return m_timeFormat; }
    bool GetDaylightSaving() const { return m_daylightSaving; }
    qint32 GetDaylightSavingShift() const { return m_daylightSavingShift; }
    qint32 GetTimeZone() const { return m_timeZone; }
    QString GetTimeServer() const { return m_timeServer; }

private:
    quint8 m_timeSource = 0;
    quint8 m_dateFormat = 0;
    quint8 m_timeFormat = 0;
    bool m_daylightSaving = true;
    qint32 m_daylightSavingShift = 0;
    qint32 m_timeZone = 0;
    QString m_timeServer;
};

} // namespace NxMonit
