/*
 * Shows one page of the alarms recorded in the selected campaign, with a phase filter beside the
 * rows and a page counter below. The row widgets are created once and reused: updateComponents
 * looks up the campaign and the context's current alarm list, then fills, shows or hides each row.
 * Selection, filter and paging state belong to the alarm context, which this screen only reads.
 * Filter changes reach the filter widget through signals connected in the constructor. When there
 * is nothing to list, a message replaces the rows.
 */
#include "View/Display/Recording/Alarm/nxdispalarmrecorddata.h"

#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Common/nxlocator.h"
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/nxcontextmgr.h"
#include "View/Header/nxheader.h"
#include "View/Widget/nxalarmrow.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxAlarmRecordDataScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId ICON_FOLDER = 86;
constexpr NxIconId ICON_MEMORY = 135;
constexpr NxIconId ICON_PAGE_NEXT = 158;
constexpr NxIconId ICON_PAGE_NEXT_DISABLED = 159;
constexpr NxIconId ICON_PAGE_PREV = 160;
constexpr NxIconId ICON_PAGE_PREV_DISABLED = 161;

// Indexed by the numeric channel value, so the order must follow that enumeration. The first and
// last entries are deliberately blank.
const char* const tc_c_alarmChannelTexts[] = {"", "L1", "L2", "L3", "N", "S", ""};

QString alarmChannelText(NxConf::NxChannel channel)
{
    const int c = int(channel.value());
    // Keeps the index within the seven entries: channel value 2 gives "L2", while 7 or a negative
    // value gives an empty string instead of reading outside the table.
    return c >= 0 && c < int(sizeof(tc_c_alarmChannelTexts) / sizeof(tc_c_alarmChannelTexts[0]))
               ? QString::fromLatin1(tc_c_alarmChannelTexts[c])
               : QString();
}

} // namespace NxAlarmRecordDataScreen

NxDispAlarmRecordData::NxDispAlarmRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                             NxHead::NxHeader* header)
    : NxDispRecordData(manager, manager ? manager->contextAlarm() : nullptr, menu, id, tr("ALARMS LIST"),
                       NxAlarmRecordDataScreen::ICON_FOLDER, header)
{
    setObjectName(QStringLiteral("DisplayAlarmRecordData"));
    // Must precede buildUI, which derives the width of the rows from width().
    setFixedSize(800, 405);
    // Creates the rows, the filter and the page label that the update calls and connections below
    // use without creating them.
    buildUI();
    updateAppColors();
    updateSubPage();
    updateComponents(true);
    // Without an alarm context there is nothing to connect, and the filter keeps the state given
    // to it in buildUI.
    if (NxCtx::NxContextAlarm* context = alarm()) {
        connect(context, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
                &NxWidget::NxFilterWidget::showUpButtonHighlighted);
        connect(context, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
                &NxWidget::NxFilterWidget::showDownButtonHighlighted);
        connect(context, &NxCtx::NxContextFilter::newFilterMap, m_filter, &NxWidget::NxFilterWidget::updateFilterMap);
        connect(context, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
                &NxWidget::NxFilterWidget::updateFilterSelected);
    }
    updateMenuButtons();
}

// Gives null when the context is missing or of another type, so callers have to test the result.
NxCtx::NxContextAlarm* NxDispAlarmRecordData::alarm() const
{
    return qobject_cast<NxCtx::NxContextAlarm*>(getContext());
}

void NxDispAlarmRecordData::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    setFont(font);

    m_field = new QFrame();
    m_field->setObjectName(QStringLiteral("CampaignAlarmField"));
    m_rowsLayout = new QVBoxLayout(m_field);
    m_rowsLayout->setSpacing(2);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ROWS; ++i) {
        auto* line = new NxWidget::NxAlarmRow(m_field);
        // Rows start hidden and appear only once updateComponents has an event for them.
        line->hide();
        m_rowsLayout->addWidget(line);
        m_rows.append(line);
    }
    // Takes up the spare height, so that a partly filled page stays packed at the top.
    m_rowsLayout->addStretch(1);

    NxCtx::NxContextAlarm* context = alarm();
    NxCtx::NxContextMgr* manager = contextMgr();
    // Starts from the context's current filter map and selection; later changes arrive through the
    // signals. It has no parent yet and gets one when its layout joins the body layout.
    m_filter = new NxWidget::NxFilterWidget(manager ? manager->keyboard() : nullptr,
                                            context ? context->filterMap() : Nx::NxFilterMap_t(),
                                            context ? static_cast<unsigned char>(context->filterSelected()) : 0,
                                            nullptr);
    // The columns of a row are wider than the screen beside the filter column.
    const int rowWidth = width() - m_filter->sizeHint().width() - 5;
    for (NxWidget::NxAlarmRow* line : qAsConst(m_rows))
        line->fitToWidth(rowWidth);
    buildStack(m_field);

    m_upperLayout = new QHBoxLayout();
    m_upperLayout->setSpacing(5);
    m_upperLayout->setContentsMargins(0, 0, 0, 0);
    m_upperLayout->addWidget(m_stack);
    m_upperLayout->addStretch(1);
    m_upperLayout->addWidget(m_filter);

    m_pageLabel = new QLabel(QStringLiteral("-/-"));
    m_pageLabel->setFont(font);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setFixedWidth(200);

    m_bottomLayout = new QHBoxLayout();
    m_bottomLayout->setSpacing(0);
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomLayout->addWidget(m_pageLabel);
    m_bottomLayout->addStretch(1);

    m_bodyLayout = new QVBoxLayout(body());
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addSpacing(1);
    m_bodyLayout->addLayout(m_upperLayout);
    m_bodyLayout->addStretch(1);
    m_bodyLayout->addLayout(m_bottomLayout);
}

void NxDispAlarmRecordData::updateAppColors()
{
    NxDispRecordData::updateAppColors();
    for (NxWidget::NxAlarmRow* line : qAsConst(m_rows))
        line->updateAppColors();
    if (m_filter)
        m_filter->updateAppColors();
    repaint();
}

// Harmonic measurements get their order appended, padded to three digits: order 5 adds "005".
// Other measurements keep their plain text.
QString NxDispAlarmRecordData::typeText(NxCamp::NxAlarmStruct const& event, QVariant const& powerFactorSymbol)
{
    const QString text = event.measurement.toEnhancedText(powerFactorSymbol);
    if (!NxTools::NxAlarm::isHarmonicEditable(event.measurement))
        return text;
    return QStringLiteral("%1%2").arg(text).arg(uint(event.harmonicOrder), 3, 10, QLatin1Char('0'));
}

QString NxDispAlarmRecordData::extremumText(NxCamp::NxAlarmStruct const& event)
{
    return event.value.toStringFixedPoint(2);
}

QString NxDispAlarmRecordData::durationText(NxCamp::NxAlarmStruct const& event)
{
    return event.duration.toString();
}

// The filter is set after the message because its visibility depends on the cause: hidden when the
// campaign has no alarms at all, kept when another filter choice may still find some.
void NxDispAlarmRecordData::showNoAlarm(bool withFilter)
{
    displayMessage(tr("No alarm to display"));
    m_filter->setVisible(withFilter);
}

// Called with false while the data is not ready: it shows a progress message, hides the filter and
// reads no campaign. Called with true, it rebuilds the whole page from the context.
void NxDispAlarmRecordData::updateComponents(bool ready)
{
    NxCtx::NxContextAlarm* context = alarm();
    if (!ready) {
        displayMessage(tr("In progress..."));
        m_filter->hide();
        repaint();
        return;
    }
    // Only meant to be shown with a selected record: without one there is no campaign.
    const QList<int> records = context ? context->recordList() : QList<int>();
    const int selected = context ? context->selectedRecord() : 0;
    // The selection counts from 1 and 0 means none. With three records, selection 2 takes
    // records.at(1); 0 or 4 gives -1, and so no campaign.
    const int record = selected >= 1 && selected <= records.size() ? records.at(selected - 1) : -1;
    auto* campaign = record >= 0 ? qobject_cast<NxCamp::NxCampaignAlarm*>(context->getCampaign(record)) : nullptr;
    const QList<int> events = context ? context->alarmList() : QList<int>();
    // A campaign pointer is only obtained through a valid context, so past this test the context
    // can be used without another check.
    if (!campaign || campaign->getAlarmCount() == 0) {
        showNoAlarm(false);
        repaint();
        return;
    }
    // The campaign does hold alarms, but the current list is empty, so the filter stays visible to
    // let the user choose another phase.
    if (events.isEmpty()) {
        showNoAlarm(true);
        repaint();
        return;
    }
    {
        auto configuration = NxAlarmRecordDataScreen::Configuration::get();
        const QVariant symbol = QVariant::fromValue(configuration->rtValues(false)->powerFactorSymbol());
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        // Times are converted with the zone and daylight saving setting stored in the campaign, so
        // a record reads in its own local time.
        const NxTools::NxDateTimeZone zone(campaign->timeZone(), campaign->daylightSavingTime());
        m_filter->show();
        QString previousDate;
        QString previousTime;
        int filled = 0;
        for (int i = 0; i < ROWS; ++i) {
            NxWidget::NxAlarmRow* line = m_rows.at(i);
            NxCamp::NxAlarmStruct* event = i < events.size() ? context->getCampaignData(record, events.at(i)) : nullptr;
            // An index past the campaign's end has no event: its row goes.
            if (!event) {
                line->hide();
                continue;
            }
            // The stored date and time are taken as UTC. The date shown must come from the
            // converted value too: 23:30 UTC in a zone one hour ahead is 00:30 on the next day.
            const QDateTime start(event->dateTime.date(), event->dateTime.time(), Qt::UTC);
            const QDateTime local = zone.utcToLocal(start);
            const QString date = dateTime->getDateString(local.date());
            const QString time = dateTime->getTimeString(local.time());
            line->setDate(date);
            line->setTime(time);
            line->setChan(NxAlarmRecordDataScreen::alarmChannelText(event->channel));
            // Any comparator other than LOWER is shown as ">".
            line->setInequalityDirection(event->comparator.value() == NxConf::ALARM_COMPARATOR_LOWER
                                             ? QStringLiteral("<")
                                             : QStringLiteral(">"));
            line->setType(typeText(*event, symbol));
            line->setExtremum(extremumText(*event));
            line->setDuration(durationText(*event));
            line->setAbort(event->typeOfEnding);
            // A date or time equal to that of the last filled row is not repeated. Times 10:00,
            // 10:00 and 10:01 give shown, not shown, shown. The formatted texts are compared, so a
            // difference the format leaves out does not count. The first filled row shows both.
            line->setDisplayDate(filled == 0 || date != previousDate);
            line->setDisplayTime(filled == 0 || time != previousTime);
            previousDate = date;
            previousTime = time;
            ++filled;
            line->show();
        }
    }
    // Brings the rows back in place of any message left by an earlier call. The configuration
    // handle has already been released at the end of the block above.
    showContent();
    repaint();
}

void NxDispAlarmRecordData::updateSubPage()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPageSet* pages = context ? context->recordDataPage() : nullptr;
    // With fewer than two pages there is nothing to browse, so the counter is hidden.
    // updateMenuButtons applies the same limit to the paging keys.
    if (!pages || pages->count() < 2) {
        m_pageLabel->setText(QStringLiteral("-/-"));
        m_pageLabel->hide();
    } else {
        m_pageLabel->setText(pages->toString());
        m_pageLabel->show();
    }
    repaint();
}

void NxDispAlarmRecordData::updateMenuButtons()
{
    NxDispStandardFrame::updateMenuButtons();
    NxCtx::NxContextAlarm* context = alarm();
    // Done before the menu test, so the header warning is kept up to date even without a menu, and
    // is switched off without a context.
    enableHeaderWarning(context && context->isWarningPresent(WARNING_DATA_LOST));
    NxMTab::NxMenu* keys = menu();
    if (!keys || !context)
        return;
    using namespace NxAlarmRecordDataScreen;
    NxCtx::NxPageSet* pages = context->recordDataPage();
    const bool paged = pages && pages->count() >= 2;
    keys->setButtonIcon(0, paged ? ICON_PAGE_PREV : ICON_PAGE_PREV_DISABLED);
    keys->setButtonDisabled(0, !paged);
    keys->setButtonHighlighting(0, false);
    keys->setButtonIcon(1, paged ? ICON_PAGE_NEXT : ICON_PAGE_NEXT_DISABLED);
    keys->setButtonDisabled(1, !paged);
    keys->setButtonHighlighting(1, false);
    keys->setButtonIcon(4, ICON_FOLDER);
    keys->setButtonDisabled(4, false);
    keys->setButtonHighlighting(4, true);
    // Key 5 gets its icon and is enabled only if the context reports a schedule display; otherwise
    // both stay as the base call left them. Its highlight is cleared either way.
    if (context->scheduleDisplayStatus()) {
        keys->setButtonIcon(5, ICON_MEMORY);
        keys->setButtonDisabled(5, false);
    }
    keys->setButtonHighlighting(5, false);
}

int16_t NxDispAlarmRecordData::updateWarnings()
{
    // Clears the bar first, so a warning that is no longer reported disappears.
    warningBar()->resetAllWarnings();
    NxCtx::NxContextAlarm* context = alarm();
    if (!context)
        return 0;
    // Works on a copy of the list, so the loop and the returned count refer to the same set of
    // codes.
    const QVector<short> codes = *context->getWarnings();
    for (short code : codes) {
        if (code != WARNING_PREV_PAGE_WAIT && code != WARNING_NEXT_PAGE_WAIT)
            continue;
        NxIconId icon = 0;
        warningMessage(code, nullptr, &icon, nullptr);
        // The previous-page wait goes to position 0 and the next-page wait to position 1, the same
        // numbers as the paging keys.
        warningBar()->setWarning(code == WARNING_PREV_PAGE_WAIT ? 0 : 1, true, icon);
    }
    // Counts every reported code, including those skipped above: three codes with one page wait
    // return 3 but set one icon.
    return int16_t(codes.size());
}

} // namespace NxDisp
} // namespace NxView
