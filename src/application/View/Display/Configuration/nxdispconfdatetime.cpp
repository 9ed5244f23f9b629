#include "View/Display/Configuration/nxdispconfdatetime.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QGridLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxDateTimeLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId DATE_TIME_ICON_PAGE = 60;
constexpr NxIconId DATE_TIME_ICON_ZONE = 226;
constexpr NxIconId DATE_TIME_ICON_UNCHECKED = 50;
constexpr int DATE_TIME_FIELD_COUNT = 16;
constexpr unsigned short DATE_TIME_FIELD_WIDTH = 35;

} // namespace

NxDispConfDateTime::NxDispConfDateTime(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("DATE / TIME"), DATE_TIME_ICON_PAGE, nullptr),
      m_clock(QString::fromLatin1(NxTools::NxDateTimeZone::DEFAULT_LABEL), false)
{
    setObjectName(QStringLiteral("DispConfDateTime"));
    // First, before any configuration lock: the state machines' lock goes before it.
    if (Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided()) {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        m_busy = machines->countingOrRecordingInProgress();
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrRecordingInProgress, this,
                &NxDispConfDateTime::newCountingOrRecordingInProgressSlot);
    }
    buildUI();
    NxDispConf::updateFocus(0, 0);
    updateAppColors();
    updateWarnings();
    {
        auto conf = NxDateTimeLive::get();
        NxConf::NxConfDateTime* dateTime = conf->dateTime(false);
        m_timeSource = dateTime->timeSource();
        m_dateFormat = dateTime->dateFormat();
        m_timeFormat = dateTime->timeFormat();
        m_daylightSaving = dateTime->daylightSavingTime();
        m_timeZone = dateTime->timeZone();
        m_ntpServer = dateTime->ntpServer();
        m_clock.setDateTimeUTC(QDateTime::currentDateTimeUtc());
        m_clock.setDaylightSavingTime(m_daylightSaving);
        m_clock.setTimeZone(m_timeZone);
        // Direct from a setter here (under the lock, the slots take none), queued from the
        // remote-control thread.
        connect(dateTime, &NxConf::NxConfDateTime::newTimeSource, this, &NxDispConfDateTime::newTimeSourceSlot);
        // Queued always: the date-time manager, connected before any page, sets the clock in its
        // own queued slot; a direct refresh here would still read the old date.
        connect(dateTime, &NxConf::NxConfDateTime::newDateTime, this, &NxDispConfDateTime::newDateTimeSlot,
                Qt::QueuedConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newNtpServer, this, &NxDispConfDateTime::newNtpServerSlot);
        connect(dateTime, &NxConf::NxConfDateTime::newDateFormat, this, &NxDispConfDateTime::newDateFormatSlot);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeFormat, this, &NxDispConfDateTime::newTimeFormatSlot);
        connect(dateTime, &NxConf::NxConfDateTime::newDaylightSavingTime, this,
                &NxDispConfDateTime::newDaylightSavingTimeSlot);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeZone, this, &NxDispConfDateTime::newTimeZoneSlot);
    }
    NxDispConfPageKit::wireRowTouches(this, buttons, lineEditors);
    updateMenuButtons();
    updateValues();
}

NxDispConfDateTime::~NxDispConfDateTime()
{
    disconnect(m_popupIconConnection);
}

void NxDispConfDateTime::buildUI()
{
    const QString labels[] = {QObject::tr("Time source"), QObject::tr("Date/Time"),
                              QObject::tr("NTP server"),  QObject::tr("Date format"),
                              QObject::tr("Time format"), QObject::tr("Daylight Saving Time")};
    for (QString const& text : labels) {
        NxWidget::NxButton* label = NxDispConfPageKit::newRowLabel(QString(), body());
        label->setText(text);
        buttons.append(label);
    }
    auto* source = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    source->setFixedWidth(200);
    auto* dateTime = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    auto* server = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
    auto* dateFormat = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    dateFormat->setFixedWidth(240);
    auto* timeFormat = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    timeFormat->setFixedWidth(180);
    auto* daylight = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, DATE_TIME_ICON_UNCHECKED, NxIconId(0));
    lineEditors = {source, dateTime, server, dateFormat, timeFormat, daylight};
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);

    QGridLayout* grid = NxDispConfPageKit::newRowGrid();
    for (int i = 0; i < lineEditors.size(); ++i) {
        grid->addWidget(buttons.at(i), i, 0, Qt::AlignRight);
        grid->addWidget(lineEditors.at(i), i, 1, Qt::AlignLeft);
    }
    NxDispConfPageKit::layOutBody(body(), grid);

    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    auto conf = NxDateTimeLive::get();
    NxConf::NxConfDateTime const* settings = conf->dateTime(false);
    newTimeSourceSlot(settings->timeSource());
    newDateFormatSlot(settings->dateFormat());
    newTimeFormatSlot(settings->timeFormat());
    newDaylightSavingTimeSlot(settings->daylightSavingTime());
}

void NxDispConfDateTime::setUtcClock(UtcClock clock)
{
    m_utcClock = std::move(clock);
    updateValues();
}

QString NxDispConfDateTime::dateTimePattern(NxConf::NxDateFormat date, NxConf::NxTimeFormat time)
{
    const bool h24 = time.value() == NxConf::TIME_FORMAT_24H;
    const bool ampm = time.value() == NxConf::TIME_FORMAT_AM_PM;
    switch (date.value()) {
    case NxConf::DATE_FORMAT_DMY:
        if (h24 || ampm)
            return h24 ? QStringLiteral("dd/MM/yy hh:mm") : QStringLiteral("dd/MM/yy hh:mm ap");
        break;
    case NxConf::DATE_FORMAT_MDY:
        if (h24 || ampm)
            return h24 ? QStringLiteral("MM/dd/yy hh:mm") : QStringLiteral("MM/dd/yy hh:mm ap");
        break;
    case NxConf::DATE_FORMAT_YMD:
        if (h24)
            return QStringLiteral("yy/MM/dd hh:mm");
        break;
    default:
        break;
    }
    return QStringLiteral("yy/MM/dd hh:mm ap");
}

void NxDispConfDateTime::updateValues()
{
    const int source = m_timeSource.value();
    QString sourceText;
    bool rowEnabled[3] = {!m_busy, false, false};
    if (source == NxConf::DATE_TIME_SOURCE_NTP) {
        sourceText = QStringLiteral("NTP");
        rowEnabled[2] = !m_busy;
    } else if (source == NxConf::DATE_TIME_SOURCE_GPS) {
        sourceText = QStringLiteral("GPS");
    } else {
        sourceText = QObject::tr("Manual");
        rowEnabled[1] = !m_busy;
    }
    for (int i = 0; i < 3; ++i) {
        buttons.at(i)->setDisabled(!rowEnabled[i]);
        lineEditors.at(i)->setDisabled(!rowEnabled[i]);
    }
    lineEditors.at(ROW_TIME_SOURCE - 1)->setText(sourceText, 0);

    const QDateTime now = m_utcClock ? m_utcClock() : QDateTime::currentDateTimeUtc();
    m_clock.setDateTimeUTC(now);
    const QDateTime local = m_clock.utcToLocal(m_clock.dateTime());
    lineEditors.at(ROW_DATE_TIME - 1)->setText(local.toString(dateTimePattern(m_dateFormat, m_timeFormat)), 0);
    lineEditors.at(ROW_NTP_SERVER - 1)->setText(m_ntpServer, NTP_SERVER_WIDTH);

    const int date = m_dateFormat.value();
    lineEditors.at(ROW_DATE_FORMAT - 1)
        ->setText(date == NxConf::DATE_FORMAT_DMY   ? QObject::tr("DD/MM/YY")
                  : date == NxConf::DATE_FORMAT_MDY ? QObject::tr("MM/DD/YY")
                                                    : QObject::tr("YY/MM/DD"),
                  0);
    lineEditors.at(ROW_TIME_FORMAT - 1)
        ->setText(m_timeFormat.value() == NxConf::TIME_FORMAT_24H ? QStringLiteral("12/24") : QObject::tr("AM/PM"), 0);
    lineEditors.at(ROW_DAYLIGHT_SAVING - 1)->setChecked(m_daylightSaving);
    // A row just disabled loses its highlight.
    NxDispConf::updateFocus(0, 0);
}

void NxDispConfDateTime::newTimeSourceSlot(NxConf::NxDateTimeSource source)
{
    m_timeSource = source;
    updateValues();
}

void NxDispConfDateTime::newDateTimeSlot(QDateTime dateTime)
{
    Q_UNUSED(dateTime)
    updateValues();
}

void NxDispConfDateTime::newNtpServerSlot(QString server)
{
    m_ntpServer = std::move(server);
    updateValues();
}

void NxDispConfDateTime::newDateFormatSlot(NxConf::NxDateFormat format)
{
    m_dateFormat = format;
    updateValues();
}

void NxDispConfDateTime::newTimeFormatSlot(NxConf::NxTimeFormat format)
{
    m_timeFormat = format;
    updateValues();
}

void NxDispConfDateTime::newDaylightSavingTimeSlot(bool on)
{
    m_daylightSaving = on;
    m_clock.setDaylightSavingTime(on);
    updateValues();
}

void NxDispConfDateTime::newTimeZoneSlot(QString zone)
{
    m_timeZone = std::move(zone);
    m_clock.setTimeZone(m_timeZone);
    updateValues();
}

void NxDispConfDateTime::newCountingOrRecordingInProgressSlot(bool on)
{
    m_busy = on;
    updateValues();
}

void NxDispConfDateTime::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        if (context->selectedObjRow() == ROW_NTP_SERVER && keyboardWidget)
            NxDispConfPageKit::showKeyboardKeys(keys, keyboardWidget);
    } else {
        NxDispConfPageKit::setSoftKey(keys, 0, DATE_TIME_ICON_PAGE, true, false);
        NxDispConfPageKit::setSoftKey(keys, 1, DATE_TIME_ICON_ZONE, false);
    }
}

void NxDispConfDateTime::openEditPopup(NxWidget::NxEditPopupWidget* content, NxWidget::NxTitle* title)
{
    NxDispConf::openEditPopup(content, title);
    disconnect(m_popupIconConnection);
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        m_popupIconConnection =
            connect(context, &NxCtx::NxContextConfiguration::newPopUpIcon, this, &NxDispConfDateTime::newPopUpIcon);
}

void NxDispConfDateTime::closeEditPopup()
{
    disconnect(m_popupIconConnection);
    NxDispConf::closeEditPopup();
}

void NxDispConfDateTime::newPopUpIcon(int icon)
{
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode() && editPopup)
        editPopup->setIconInEditionZone(NxIconId(icon));
}

void NxDispConfDateTime::manageEditionMode(bool on, bool accept)
{
    if (!on) {
        if (keyboardWidget) {
            QString typed;
            if (closeVirtualKeyboard(accept, &typed)) {
                auto conf = NxDateTimeLive::get();
                conf->dateTime(false)->setNtpServer(typed);
            }
        } else if (editPopup) {
            closeEditPopup();
        }
        NxDispConf::updateFocus(0, 0);
        return;
    }
    NxCtx::NxContext* context = getContext();
    if (editPopup || !context)
        return;
    const uint8_t row = context->selectedObjRow();
    const QString suffix = NxDispConfPageKit::rowLabelText(buttons, row);
    if (row == ROW_DATE_TIME) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (!value)
            return;
        const QVector<unsigned short> widths(DATE_TIME_FIELD_COUNT, DATE_TIME_FIELD_WIDTH);
        openEditPopup(new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths),
                      new NxWidget::NxTitle(*title(), suffix));
    } else if (row == ROW_NTP_SERVER) {
        QString server;
        {
            auto conf = NxDateTimeLive::get();
            server = conf->dateTime(false)->ntpServer();
        }
        // The keyboard reads the colours under the configuration lock: opened after releasing it.
        openVirtualKeyboard(*title(), suffix, server, NxWidget::KEYBOARD_INPUT_HOST_NAME);
        updateMenuButtons();
    }
}

int16_t NxDispConfDateTime::updateWarnings()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    return context ? int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfDateTime::updateAppColors()
{
    NxDispConf::updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
