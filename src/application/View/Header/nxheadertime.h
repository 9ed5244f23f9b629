#pragma once

#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QDateTime>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace NxView {
namespace NxHead {

// Local date and time in the user's formats, with the clock's source and synchronisation
// image and the "UTC_SYNC" LED.
class NxHeaderTime : public QWidget {
    Q_OBJECT
public:
    // The current UTC date-time.
    using Clock = std::function<QDateTime()>;

    explicit NxHeaderTime(Clock clock = Clock());

    void updateDateTime(QDateTime utc);
    void updateAppColors();
    void displayTime();
    void displayImage();

public slots:
    void newDateFormatSlot(NxConf::NxDateFormat format);
    void newTimeFormatSlot(NxConf::NxTimeFormat format);
    void newDaylightSavingTimeSlot(bool on);
    void newTimeZoneSlot(QString zone);
    void newSyncStatus(bool recording, bool synchronised, NxConf::NxDateTimeSource source, bool satellites);

private:
    QLabel* m_time;
    QLabel* m_sync;
    NxConf::NxDateFormat m_dateFormat = NxConf::DATE_FORMAT_DMY;
    NxConf::NxTimeFormat m_timeFormat = NxConf::TIME_FORMAT_24H;
    NxTools::NxDateTimeZone m_zone;
    bool m_recording = false;
    bool m_synchronised = false;
    NxConf::NxDateTimeSource m_source = NxConf::DATE_TIME_SOURCE_MANUAL;
    bool m_satellites = false;
    Clock m_clock;
};

} // namespace NxHead
} // namespace NxView
