/*
 * Draws a paged list of time zone labels as radio buttons and checks the one whose text equals the
 * configured zone. The constructor copies the labels and the zone out of the configuration, builds
 * the rows, then tells the configuration context which page and row hold that zone. From there the
 * context's newPage signal refills the rows, and the configuration's newTimeZone signal moves the
 * check mark. Presses go the other way, as a row and a column emitted through tsObjectPressed; no
 * setting is written here. Pages and rows count from 1, while m_labels and m_rows count from 0.
 */
#include "View/Display/Configuration/nxdispconftimezone.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxradiobutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxTimeZoneLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId TIME_ZONE_ICON_DATE_TIME = 60;
constexpr NxIconId TIME_ZONE_ICON_PAGE = 226;
constexpr NxIconId TIME_ZONE_ICON_PREVIOUS = 160;
constexpr NxIconId TIME_ZONE_ICON_NEXT = 158;
// Given as both row and column when a press comes from none of the rows; it lies outside the valid
// rows 1 to 6.
constexpr uint8_t TIME_ZONE_NO_OBJECT = 255;

QSizePolicy timeZoneFixedPolicy()
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A hidden row keeps its place: the others do not move.
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

} // namespace

NxDispConfTimeZone::NxDispConfTimeZone(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("TIME ZONE"), TIME_ZONE_ICON_PAGE, nullptr)
{
    setObjectName(QStringLiteral("DispConfTimeZone"));
    {
        // The wrapper lives only for this block: the later calls, updateWarnings() among them, run
        // with the configuration released.
        auto conf = NxTimeZoneLive::get();
        NxConf::NxConfDateTime* dateTime = conf->dateTime(false);
        m_labels = dateTime->timezoneLabels;
        m_timeZone = dateTime->timeZone();
        connect(dateTime, &NxConf::NxConfDateTime::newTimeZone, this, &NxDispConfTimeZone::newTimeZoneSlot);
    }
    buildUI();

    // Label 14 gives page 14 / 6 + 1 = 3 and row 14 % 6 + 1 = 3. A zone missing from the labels
    // gives page 1 and row 0, which matches no button, so nothing is highlighted.
    const int index = m_labels.indexOf(m_timeZone);
    const int page = index >= 0 ? index / ROWS_PER_PAGE + 1 : 1;
    const int row = index >= 0 ? index % ROWS_PER_PAGE + 1 : 0;
    if (NxCtx::NxContextConfiguration* context = configurationContext()) {
        // Set before updateFocus() reads the selection back from the context. newPage is not
        // connected yet, hence the direct call to updateList() below.
        context->setSubPage(uint8_t(page));
        context->setSelectedObjColumn(1);
        context->setSelectedObjRow(uint8_t(row));
    }
    updateList(int16_t(page));
    updateFocus();
    updateAppColors();
    updateWarnings();
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        connect(context, &NxCtx::NxContextConfiguration::newPage, this, &NxDispConfTimeZone::updateList);
    for (NxWidget::NxRadioButton* button : qAsConst(m_rows)) {
        connect(button, &NxWidget::NxRadioButton::pressed, this, &NxDispConfTimeZone::manageObjectPressed);
        connect(button, &NxWidget::NxRadioButton::released, this, &NxDispConfTimeZone::manageObjectReleased);
    }
    updateMenuButtons();
}

void NxDispConfTimeZone::buildUI()
{
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        auto* button = new NxWidget::NxRadioButton(QString());
        button->setFixedSize(750, 48);
        button->setSizePolicy(timeZoneFixedPolicy());
        grid->addWidget(button, i, 0);
        m_rows.append(button);
    }
    m_pageIndicator = new QLabel(QStringLiteral("--/--"), body());
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    m_pageIndicator->setFont(font);
    m_pageIndicator->setSizePolicy(timeZoneFixedPolicy());
    m_pageIndicator->setFixedWidth(BODY_WIDTH / 4);
    m_pageIndicator->setAlignment(Qt::AlignCenter);
    auto* indicatorRow = new QHBoxLayout();
    indicatorRow->setSpacing(0);
    indicatorRow->setContentsMargins(0, 0, 0, 0);
    // The leading space and the label each take a quarter of BODY_WIDTH, so the indicator fills
    // the second quarter.
    indicatorRow->addSpacing(BODY_WIDTH / 4);
    indicatorRow->addWidget(m_pageIndicator);
    indicatorRow->addStretch();

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(indicatorRow);
}

// Refills the rows for a page counted from 1, then checks the configured zone again, since the
// buttons now carry other texts.
void NxDispConfTimeZone::updateList(int16_t page)
{
    m_pageIndicator->setText(QStringLiteral("%1/%2").arg(page).arg(pageCount(m_labels.size())));
    for (int row = 1; row <= ROWS_PER_PAGE; ++row) {
        // Page 3, row 2 gives (3 - 1) * 6 + 2 - 1 = 13; with 14 labels that is the last one, and
        // rows 3 to 6 are hidden. Page 0 gives -6 to -1, so the lower bound hides every row.
        const int index = (page - 1) * ROWS_PER_PAGE + row - 1;
        NxWidget::NxRadioButton* button = m_rows.at(row - 1);
        if (index >= 0 && index < m_labels.size()) {
            button->setText(m_labels.at(index));
            button->show();
        } else {
            button->hide();
        }
    }
    newTimeZoneSlot(m_timeZone);
}

// The zone comes by value, so updateList() can pass m_timeZone itself: the move takes from a
// separate copy. The match is on the whole text, and a zone listed on another page matches no row
// shown here.
void NxDispConfTimeZone::newTimeZoneSlot(QString zone)
{
    m_timeZone = std::move(zone);
    for (NxWidget::NxRadioButton* button : qAsConst(m_rows))
        button->setChecked(button->text() == m_timeZone);
}

void NxDispConfTimeZone::manageObjectPressed()
{
    // A sender of another type casts to null, which is not in m_rows; found is then -1 and both
    // coordinates become 255.
    const int found = m_rows.indexOf(qobject_cast<NxWidget::NxRadioButton*>(sender()));
    const uint8_t row = found >= 0 ? uint8_t(found + 1) : TIME_ZONE_NO_OBJECT;
    const uint8_t column = found >= 0 ? uint8_t(1) : TIME_ZONE_NO_OBJECT;
    NxCtx::NxContext* context = getContext();
    if (context && row == context->selectedObjRow() && column == context->selectedObjColumn()) {
        // Reported at release by the base.
        pressedOnSelection = true;
        return;
    }
    // A press anywhere but on the current selection drops the flag and asks for a new selection.
    pressedOnSelection = false;
    emit tsObjectPressed(row, column);
}

// Ignores its arguments and takes the row from the context, so callers may use the defaults. Every
// row is restyled on each call, which clears the former highlight; a locked configuration
// highlights none.
void NxDispConfTimeZone::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context || context->editionMode())
        return;
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const int selected = context->selectedObjRow();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i + 1 == selected && !configurationLocked)
            m_rows.at(i)->setStyleSheet(QStringLiteral("color : %1 ; background-color : %2 ;border-radius : 12px")
                                            .arg(colors.getDispText().name(), colors.getFocus().name()));
        else
            m_rows.at(i)->setStyleSheet(QStringLiteral("background-color : none;"));
    }
}

void NxDispConfTimeZone::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    // Cleared before the edition test, so that no key of the page stays while a value is edited.
    NxDispConfPageKit::clearSoftKeys(keys);
    NxCtx::NxContext* context = getContext();
    if (!keys || (context && context->editionMode()))
        return;
    NxDispConfPageKit::setSoftKey(keys, 0, TIME_ZONE_ICON_DATE_TIME, false);
    NxDispConfPageKit::setSoftKey(keys, 1, TIME_ZONE_ICON_PAGE, true, false);
    // Enabled on the first and last pages too: the context decides what they do there.
    NxDispConfPageKit::setSoftKey(keys, 2, TIME_ZONE_ICON_PREVIOUS, false);
    NxDispConfPageKit::setSoftKey(keys, 3, TIME_ZONE_ICON_NEXT, false);
}

int16_t NxDispConfTimeZone::updateWarnings()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // The result is the number of warnings, 0 without a configuration context.
    return context ? int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfTimeZone::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QFrame{color: %1; background-color: %3;}QLabel{color: %1; background-color: "
                       "%3;}QLabel:disabled{color: %2; background-color: %3;}")
            .arg(colors.getDispText().name(), colors.getDisabled().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
    warningBar()->updateAppColors();
    for (NxWidget::NxRadioButton* button : qAsConst(m_rows))
        button->updateAppColors();
    // Comes after the rows' own update: the selected row's style sheet holds colour names as text
    // and would otherwise keep those of the former theme.
    updateFocus();
    update();
}

} // namespace NxDisp
} // namespace NxView
