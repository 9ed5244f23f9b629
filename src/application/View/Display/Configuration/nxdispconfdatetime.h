#pragma once

#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "View/Display/Configuration/nxdispconf.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QDateTime>

#include <functional>

namespace NxView {
namespace NxDisp {

// The date and time page: where the time comes from, the local date and time, the NTP server,
// the formats and daylight saving. It edits the NTP server on the keyboard and opens the date
// and time pop-up the context fills; soft key 2 leads to the time zone page. The clock rows
// are locked while a counting or a recording runs. Row 2 shows the time of the last refresh.
class NxDispConfDateTime : public NxDispConf {
    Q_OBJECT
public:
    using UtcClock = std::function<QDateTime()>;

    static constexpr uint8_t ROW_TIME_SOURCE = 1;
    static constexpr uint8_t ROW_DATE_TIME = 2;
    static constexpr uint8_t ROW_NTP_SERVER = 3;
    static constexpr uint8_t ROW_DATE_FORMAT = 4;
    static constexpr uint8_t ROW_TIME_FORMAT = 5;
    static constexpr uint8_t ROW_DAYLIGHT_SAVING = 6;
    static constexpr short NTP_SERVER_WIDTH = 150;

    NxDispConfDateTime(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfDateTime() override;

    void updateAppColors() override;
    // The toolkit pattern of row 2 for a pair of formats.
    static QString dateTimePattern(NxConf::NxDateFormat date, NxConf::NxTimeFormat time);
    // Where "now" comes from (the system clock unless a test sets one); refreshes the page.
    void setUtcClock(UtcClock clock);

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    int16_t updateWarnings() override;
    void newPopUpIcon(int icon);
    void newTimeSourceSlot(NxConf::NxDateTimeSource source);
    void newDateTimeSlot(QDateTime dateTime);
    void newNtpServerSlot(QString server);
    void newDateFormatSlot(NxConf::NxDateFormat format);
    void newTimeFormatSlot(NxConf::NxTimeFormat format);
    void newDaylightSavingTimeSlot(bool on);
    void newTimeZoneSlot(QString zone);
    void newCountingOrRecordingInProgressSlot(bool on);

private:
    void buildUI();
    void updateValues();
    void openEditPopup(NxWidget::NxEditPopupWidget* content, NxWidget::NxTitle* title);
    void closeEditPopup();

    NxConf::NxDateTimeSource m_timeSource{NxConf::DATE_TIME_SOURCE_MANUAL};
    NxConf::NxDateFormat m_dateFormat{NxConf::DATE_FORMAT_YMD};
    NxConf::NxTimeFormat m_timeFormat{NxConf::TIME_FORMAT_24H};
    bool m_daylightSaving = false;
    QString m_timeZone;
    QString m_ntpServer;
    NxTools::NxDateTimeZone m_clock;
    UtcClock m_utcClock;
    // The state machines' flag, kept here so that no refresh takes their lock, which may not
    // be taken under the configuration lock a setting's signal runs under.
    bool m_busy = false;
    QMetaObject::Connection m_popupIconConnection;
};

} // namespace NxDisp
} // namespace NxView
