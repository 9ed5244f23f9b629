/*
 * Shows local date and time beside a synchronisation picture, and drives the matching LED. The
 * constructor takes the formats from the configuration and connects to its change signals; the
 * slots then store the new value and redraw the text. The text is computed from m_clock and m_zone
 * at each redraw, so the time shown advances only when some call reaches displayTime(). The
 * picture and LED depend on the four values stored by newSyncStatus().
 */
#include "View/Header/nxheadertime.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "View/Header/nxheaderimage.h"
#include "View/Widget/nxtextfit.h"

#include <QApplication>
#include <QHBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxHead {

namespace {

constexpr int TIME_WIDTH = 180;
constexpr int TIME_PADDING = 6;

// 28 December 2028 at 20:58 gives "28/12/28 20:58" for day first with 24 hours, and "12/28/28
// 08:58 pm" for month first with am/pm.
QString headerTimeFormat(NxConf::DateFormat date, NxConf::TimeFormat time)
{
    const bool h24 = time == NxConf::TIME_FORMAT_24H;
    const bool ampm = time == NxConf::TIME_FORMAT_AM_PM;
    switch (date) {
    case NxConf::DATE_FORMAT_DMY:
        if (h24)
            return QStringLiteral("dd/MM/yy hh:mm");
        if (ampm)
            return QStringLiteral("dd/MM/yy hh:mm ap");
        break;
    case NxConf::DATE_FORMAT_MDY:
        if (h24)
            return QStringLiteral("MM/dd/yy hh:mm");
        if (ampm)
            return QStringLiteral("MM/dd/yy hh:mm ap");
        break;
    case NxConf::DATE_FORMAT_YMD:
        if (h24)
            return QStringLiteral("yy/MM/dd hh:mm");
        // Year first with am/pm leaves the switch here and takes the final return, which also
        // serves an unknown date or time format.
        break;
    default:
        break;
    }
    return QStringLiteral("yy/MM/dd hh:mm ap");
}

} // namespace

NxHeaderTime::NxHeaderTime(Clock clock) : QWidget(nullptr), m_clock(std::move(clock))
{
    // Calling an empty std::function throws, so the system clock takes its place.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfDateTime* settings = configuration->dateTime(false);
    m_dateFormat = settings->dateFormat();
    m_timeFormat = settings->timeFormat();
    // Queued, so the slots run later from this widget's event loop and not inside the code that
    // changes the setting; Qt must know the argument types as metatypes for that.
    connect(settings, &NxConf::NxConfDateTime::newDateFormat, this, &NxHeaderTime::newDateFormatSlot,
            Qt::QueuedConnection);
    connect(settings, &NxConf::NxConfDateTime::newTimeFormat, this, &NxHeaderTime::newTimeFormatSlot,
            Qt::QueuedConnection);
    connect(settings, &NxConf::NxConfDateTime::newDaylightSavingTime, this, &NxHeaderTime::newDaylightSavingTimeSlot,
            Qt::QueuedConnection);
    connect(settings, &NxConf::NxConfDateTime::newTimeZone, this, &NxHeaderTime::newTimeZoneSlot, Qt::QueuedConnection);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_time = new QLabel(nullptr);
    m_time->setFocusPolicy(Qt::NoFocus);
    m_time->setAlignment(Qt::AlignCenter);
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(14);
    m_time->setFont(font);
    // 180 pixels, or what the widest date and time takes in the font, so that none is cut: at
    // 14 points of the shipped font "28/12/28 12:58 pm" is 183 pixels wide. The header's
    // stretches give the difference.
    const QDateTime widest(QDate(2028, 12, 28), QTime(20, 58));
    // Day first is enough to measure: the other orders use the same digits and separators for this
    // date. A result of 183 gives a label of 189 pixels; up to 174 the width stays at 180.
    const int needed = NxWidget::widestAdvance(
        font, {widest.toString(headerTimeFormat(NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_AM_PM)),
               widest.toString(headerTimeFormat(NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_24H))});
    m_time->setFixedSize(std::max(TIME_WIDTH, needed + TIME_PADDING), 32);
    m_sync = new QLabel(nullptr);
    m_sync->setFixedSize(16, 32);
    m_sync->setFocusPolicy(Qt::NoFocus);
    m_sync->setAlignment(Qt::AlignCenter);
    // The labels were created without a parent; adding them to the layout makes this widget their
    // owner.
    layout->addWidget(m_time);
    layout->addWidget(m_sync);
    displayTime();
    displayImage();
}

void NxHeaderTime::newDateFormatSlot(NxConf::NxDateFormat format)
{
    m_dateFormat = format;
    displayTime();
}

void NxHeaderTime::newTimeFormatSlot(NxConf::NxTimeFormat format)
{
    m_timeFormat = format;
    displayTime();
}

void NxHeaderTime::newDaylightSavingTimeSlot(bool on)
{
    m_zone.setDaylightSavingTime(on);
    displayTime();
}

void NxHeaderTime::newTimeZoneSlot(QString zone)
{
    m_zone.setTimeZone(zone);
    displayTime();
}

void NxHeaderTime::newSyncStatus(bool recording, bool synchronised, NxConf::NxDateTimeSource source, bool satellites)
{
    m_recording = recording;
    m_synchronised = synchronised;
    m_source = source;
    m_satellites = satellites;
    displayImage();
}

void NxHeaderTime::updateDateTime(QDateTime utc)
{
    // Updates the converter only: the text still comes from m_clock, not from utc.
    m_zone.setDateTimeUTC(utc);
    displayTime();
}

void NxHeaderTime::updateAppColors()
{
    displayImage();
}

void NxHeaderTime::displayTime()
{
    // The current instant in the zone; the stored one only keeps the converter's state.
    const QDateTime local = m_zone.utcToLocal(m_clock());
    m_time->setText(local.toString(headerTimeFormat(m_dateFormat.value(), m_timeFormat.value())));
    update();
}

void NxHeaderTime::displayImage()
{
    // Icon 0, an empty picture, remains for a manually set clock. With GPS, a recording hides the
    // satellite state: synchronised gives 220 and unsynchronised 219, whether or not satellites
    // are reported.
    NxIconId icon = 0;
    if (m_source == NxConf::DATE_TIME_SOURCE_NTP) {
        if (!m_synchronised)
            icon = 224;
        else
            icon = m_recording ? 225 : 223;
    } else if (m_source == NxConf::DATE_TIME_SOURCE_GPS) {
        if (m_synchronised)
            icon = m_recording ? 220 : (m_satellites ? 221 : 218);
        else
            icon = (m_satellites && !m_recording) ? 222 : 219;
    }
    m_sync->setPixmap(headerImage(icon));
    update();
    NxCtx::NxLedState led = NxCtx::LED_OFF;
    // A manual clock keeps the LED off even if the synchronised flag is set.
    if (m_source != NxConf::DATE_TIME_SOURCE_MANUAL && m_synchronised)
        led = NxCtx::LED_ON;
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_UTC_SYNC, led);
}

} // namespace NxHead
} // namespace NxView
