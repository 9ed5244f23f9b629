/*
 * Shows one billing time window at a time on five rows, the context's sub-page choosing which:
 * sub-page n is window n - 1. A sub-page change goes through manageNewSubPage and
 * showWindowOfSubPage, which reads the window, to updateBillingTimeWindow, which draws it; a
 * change in the configuration reaches that last method directly by signal. Context row r is
 * position r - 1 in both buttons and lineEditors. The days row has a null editor and uses m_days
 * instead, so loops over the editors must test for null. Touches are turned into a row and column
 * for the context, and no value is written to the configuration here.
 */
#include "View/Display/Configuration/nxdispconftimewindows.h"

#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "StateMachines/nxcountingstate.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

// Rows as the context counts them, from 1. Subtract 1 for the list position: WINDOW_ROW_START is
// lineEditors.at(2). Row 0 matches no object.
enum TimeWindowRow : int {
    WINDOW_ROW_ENABLED = 1,
    WINDOW_ROW_DAYS = 2,
    WINDOW_ROW_START = 3,
    WINDOW_ROW_DURATION = 4,
    WINDOW_ROW_TARIFF = 5
};
// Icon of sub-page 1. manageNewSubPage computes 36 + n for the others, which gives 37 again for n
// = 1, so the two must change together.
constexpr NxIconId kTimeWindowsFirstIcon = 37;
// Day k is column k + 2, so Monday is column 2 and Sunday column 8. manageObjectPressed adds this
// offset and updateFocus takes it off again.
constexpr uint8_t kTimeWindowsFirstDayColumn = 2;
// The days' row is measured against this fixed width, because the widgets have not been laid out
// yet while buildUI runs.
constexpr int kTimeWindowsScreenWidth = 800;
constexpr int kTimeWindowsLabelPadding = 16;
constexpr int kTimeWindowsColumnSpacing = 20;
constexpr int kTimeWindowsDaysMargin = 50;
constexpr int kTimeWindowsDayBox = 32;
constexpr int kTimeWindowsDaySpacing = 5;
constexpr int kTimeWindowsDayPoints = 15;

// Expects an hour from 0 to 23. In the 12-hour form 0 and 12 need their own cases, as the general
// ones would print 0AM and 0PM: 0 gives 12AM, 9 gives 9AM, 12 gives 12PM and 15 gives 3PM. In the
// 24-hour form 15 gives 15h.
QString timeWindowStartText(int hour, bool twentyFour)
{
    if (twentyFour)
        return QStringLiteral("%1h").arg(hour);
    if (hour == 0)
        return QStringLiteral("12AM");
    if (hour < 12)
        return QStringLiteral("%1AM").arg(hour);
    if (hour == 12)
        return QStringLiteral("12PM");
    return QStringLiteral("%1PM").arg(hour - 12);
}

// Turns the seven separate flags into a lookup by number, 0 for Monday to 6 for Sunday, in the
// same order as the names in buildUI. Another number gives false, and the range is tested before
// the array is read.
bool timeWindowDay(NxConf::NxBillingTimeWindow const& w, int day)
{
    const bool days[] = {w.monday, w.tuesday, w.wednesday, w.thursday, w.friday, w.saturday, w.sunday};
    return day >= 0 && day < 7 && days[day];
}

} // namespace

// buildUI fills the lists that the connection loops run over, so it comes first. Configuration and
// state machines are each fetched in a block of their own, so that one wrapper is released before
// the other is taken.
NxDispConfTimeWindows::NxDispConfTimeWindows(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("ENERGY SPECIFIC TARIFFS"), kTimeWindowsFirstIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfTimeWindows"));
    // The queued connection to newBillingTimeWindow copies its arguments into an event, which
    // requires registered types.
    qRegisterMetaType<NxConf::NxBillingTimeWindow>("NxConf::NxBillingTimeWindow");
    qRegisterMetaType<uint8_t>("uint8_t");

    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();

    NxCtx::NxContext* context = getContext();
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        if (!editor)
            continue;
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    [editor](bool on) { editor->leftButton()->setHighlight(on); });
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    [editor](bool on) { editor->rightButton()->setHighlight(on); });
            // This signal carries a second flag, which is passed on to setHighlight unchanged. The
            // enter button is the context object, so the connection ends with it.
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    [editor](bool on, bool flag) { editor->enterButton()->setHighlight(on, flag); });
        }
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfTimeWindows::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::released, this, &NxDispConfTimeWindows::manageObjectReleased);
        NxDispConfRows::forwardEditorKeys(this, editor);
    }
    for (NxWidget::NxButton* label : qAsConst(buttons)) {
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfTimeWindows::manageObjectPressed);
        connect(label, &NxWidget::NxButton::released, this, &NxDispConfTimeWindows::manageObjectReleased);
    }
    // The day boxes stand in for the missing editor of their row, so they need their own press and
    // release connections.
    for (NxWidget::NxCheckboxLabel* day : qAsConst(m_days)) {
        connect(day, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfTimeWindows::manageObjectPressed);
        connect(day, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfTimeWindows::manageObjectReleased);
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Applies the present counting state at once; the signal connected further down only
        // reports later changes.
        manageEnergyInProgress(machines->countingInProgress());
    }
    if (NxCtx::NxContextConfiguration* configuration = configurationContext())
        connect(configuration, &NxCtx::NxContextConfiguration::newSubPage, this,
                &NxDispConfTimeWindows::manageNewSubPage);
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Queued, so the row values are redrawn from the event loop and not inside the emitting
        // call; updateBillingTimeWindow fetches the state machines itself.
        connect(conf->energy(false), &NxConf::NxConfEnergy::newBillingTimeWindow, this,
                &NxDispConfTimeWindows::updateBillingTimeWindow, Qt::QueuedConnection);
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingInProgress, this,
                &NxDispConfTimeWindows::manageEnergyInProgress);
    }
    updateMenuButtons();
}

NxDispConfTimeWindows::~NxDispConfTimeWindows() = default;

// Creates the widgets in row order, lays them out, then loads the current window. The order of the
// appends matters, because the grid and the later lookups go by position in the lists.
void NxDispConfTimeWindows::buildUI()
{
    QFont font = NxDispConfPageKit::rowFont();
    m_grid = NxDispConfPageKit::newRowGrid();

    static const char* const labels[] = {QT_TR_NOOP("Enabled"), QT_TR_NOOP("Days"), QT_TR_NOOP("Start"),
                                         QT_TR_NOOP("Duration"), QT_TR_NOOP("Tariff (kWh<sup>-1</sup>)")};
    // The label column is as wide as its widest text, so that none is cut, and no wider: the
    // days' row takes the rest.
    int labelWidth = 0;
    for (const char* text : labels) {
        auto* label = new NxWidget::NxButton(tr(text), 360, nullptr);
        label->setFont(font);
        label->setFixedHeight(50);
        // The tariff label contains markup. It is measured as plain text, otherwise the characters
        // of the sup tags would count in the width.
        QTextDocument plain;
        plain.setHtml(tr(text));
        labelWidth = std::max(labelWidth, QFontMetrics(font).horizontalAdvance(plain.toPlainText()));
        buttons.append(label);
    }
    labelWidth += kTimeWindowsLabelPadding;
    // A second pass is needed, since the common width is known only once all five texts have been
    // measured.
    for (NxWidget::NxButton* label : qAsConst(buttons)) {
        label->setMinimumWidth(labelWidth);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lineEditors.append(new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, NxIconId(50), 0));
    // Holds the place of the days row. Without it the start editor would move to position 1, and
    // each later row would be out of step with its label.
    lineEditors.append(nullptr);
    for (int i = 0; i < 2; ++i) {
        auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        editor->setFixedSize(160, 50);
        lineEditors.append(editor);
    }
    lineEditors.append(new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0));

    auto* dayRow = new QHBoxLayout();
    static const char* const days[] = {QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"),  QT_TR_NOOP("Wednesday"),
                                       QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"), QT_TR_NOOP("Saturday"),
                                       QT_TR_NOOP("Sunday")};
    static const char* const shortDays[] = {QT_TR_NOOP("Mon"), QT_TR_NOOP("Tue"), QT_TR_NOOP("Wed"),
                                            QT_TR_NOOP("Thu"), QT_TR_NOOP("Fri"), QT_TR_NOOP("Sat"),
                                            QT_TR_NOOP("Sun")};
    // The days' names whole where all seven fit beside the labels, else their short forms:
    // never a name cut in the middle.
    QFont dayFont = QApplication::font();
    dayFont.setPointSize(kTimeWindowsDayPoints);
    // What is left for the days once labels, column gap and margin are taken off: with a label
    // column of 200 it is 800 - 200 - 20 - 50 = 530.
    const int room = kTimeWindowsScreenWidth - labelWidth - kTimeWindowsColumnSpacing - kTimeWindowsDaysMargin;
    // Adds up one set of names, each with its box and the gap after it. Boxes and gaps alone take
    // 7 * (32 + 5) = 259. The parameter is a reference to an array of exactly seven names, so a
    // shorter list does not compile.
    const auto rowWidth = [&dayFont](const char* const(&names)[7]) {
        int width = 0;
        for (const char* name : names)
            width += QFontMetrics(dayFont).horizontalAdvance(tr(name)) + kTimeWindowsDayBox + kTimeWindowsDaySpacing;
        return width;
    };
    const char* const(&shown)[7] = rowWidth(days) <= room ? days : shortDays;
    // The margin before the days gives way first when even the short forms are tight.
    const int spare = room + kTimeWindowsDaysMargin - rowWidth(shown);
    dayRow->setContentsMargins(std::clamp(spare, 0, kTimeWindowsDaysMargin), 0, 0, 0);
    for (const char* day : shown) {
        auto* box = new NxWidget::NxCheckboxLabel(tr(day), true, kTimeWindowsDayBox, 32);
        dayRow->addWidget(box, 0, Qt::AlignCenter);
        dayRow->addSpacing(kTimeWindowsDaySpacing);
        m_days.append(box);
    }
    for (int i = 0; i < buttons.size(); ++i) {
        m_grid->addWidget(buttons.at(i), i, 0, Qt::AlignRight | Qt::AlignVCenter);
        // A null editor marks the days row, whose cell receives the layout of day boxes instead of
        // a widget.
        if (lineEditors.at(i))
            m_grid->addWidget(lineEditors.at(i), i, 1, Qt::AlignLeft | Qt::AlignVCenter);
        else
            m_grid->addLayout(dayRow, i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }

    m_pageIndex = new QLabel(QStringLiteral("1/8"));
    m_pageIndex->setFont(font);
    m_pageIndex->setFixedWidth(kTimeWindowsScreenWidth / 4);
    m_pageIndex->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* indexRow = new QHBoxLayout();
    indexRow->setSpacing(0);
    indexRow->setContentsMargins(0, 0, 0, 0);
    // An empty quarter, then a label one quarter wide: on a width of 800 the label covers 200 to
    // 400, with its text centred on 300.
    indexRow->addSpacing(kTimeWindowsScreenWidth / 4);
    indexRow->addWidget(m_pageIndex);
    indexRow->addStretch();

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(m_grid);
    column->addStretch();
    column->addLayout(indexRow);

    {
        // The format has to be known before showWindowOfSubPage writes the start hour with it. The
        // block ends first because that method fetches the configuration again.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        updateTimeFormat(conf->dateTime(false)->timeFormat());
    }
    showWindowOfSubPage(currentSubPage());
    NxCtx::NxContext* context = getContext();
    // When the page is built with an edition already under way, its popup is opened here. This
    // precedes the selection of the "Enabled" row below, because manageEditionMode reads the
    // selected row.
    if (context && context->editionMode())
        manageEditionMode(true, false);
    // Opening the page always selects the "Enabled" value.
    if (NxCtx::NxContextConfiguration* configuration = configurationContext()) {
        configuration->setSelectedObjRow(WINDOW_ROW_ENABLED);
        configuration->setSelectedObjColumn(COLUMN_LINE_EDITOR);
    }
}

// Sub-pages count from 1. Without a configuration context the page falls back to the first one.
uint8_t NxDispConfTimeWindows::currentSubPage() const
{
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    return configuration ? configuration->subPage() : uint8_t(1);
}

// Sub-page 3 reads window 2. A number outside 1 to WINDOW_COUNT is ignored and leaves the rows as
// they are. The window is copied, so that the configuration is released before
// updateBillingTimeWindow fetches the state machines.
void NxDispConfTimeWindows::showWindowOfSubPage(uint8_t subPage)
{
    if (subPage < 1 || subPage > NxConf::NxConfEnergy::WINDOW_COUNT)
        return;
    NxConf::NxBillingTimeWindow window;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        window = conf->energy(false)->billingTimeWindow(uint8_t(subPage - 1));
    }
    updateBillingTimeWindow(uchar(subPage - 1), window);
}

// Only stores the format: a start hour already on screen changes at the next
// updateBillingTimeWindow.
void NxDispConfTimeWindows::updateTimeFormat(NxConf::NxTimeFormat format)
{
    m_timeFormat = format;
}

void NxDispConfTimeWindows::updateBillingTimeWindow(uchar index, NxConf::NxBillingTimeWindow window)
{
    // The signal can announce any window, and only the displayed one is drawn. On sub-page 3,
    // index 2 passes because 2 + 1 = 3, while index 0 is dropped; showWindowOfSubPage reads that
    // window afresh when its sub-page is opened.
    if (int(index) + 1 != int(currentSubPage()))
        return;
    NxCtx::NxCountingStatus status = NxCtx::COUNTING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        status = machines->energyState()->status();
    }
    // Only these two states leave the check box and the days open to change; any other status
    // disables them while their values are still refreshed.
    const bool idle = status == NxCtx::COUNTING_NOT_READY || status == NxCtx::COUNTING_IDLE;
    NxWidget::NxLineEditor* enabled = lineEditors.at(WINDOW_ROW_ENABLED - 1);
    enabled->setDisabled(!idle);
    enabled->setChecked(window.enabled);
    for (int k = 0; k < m_days.size(); ++k) {
        m_days.at(k)->setChecked(timeWindowDay(window, k));
        m_days.at(k)->setEnabled(idle);
    }
    const bool twentyFour = m_timeFormat.value() == NxConf::TIME_FORMAT_24H;
    lineEditors.at(WINDOW_ROW_START - 1)->setText(timeWindowStartText(window.startingHour, twentyFour), -1);
    lineEditors.at(WINDOW_ROW_DURATION - 1)->setText(QStringLiteral("%1h").arg(window.duration), -1);
    // Four decimals are always written, so 0.15 appears as 0.1500. That is already six characters,
    // so the minimum width of 5 adds no blanks.
    lineEditors.at(WINDOW_ROW_TARIFF - 1)
        ->setText(QString("%1").arg(window.specificTariff, 5, 'f', 4, QLatin1Char(' ')), -1);
}

// Brings icon, page number and rows to the new sub-page: for 3 the icon is 39 and the text 3/8.
// The icon is left alone outside the valid range, and showWindowOfSubPage makes the same test for
// the rows.
void NxDispConfTimeWindows::manageNewSubPage()
{
    const uint8_t n = currentSubPage();
    if (n >= 1 && n <= NxConf::NxConfEnergy::WINDOW_COUNT)
        title()->setTitlePixmap(NxIconId(36 + n));
    m_pageIndex->setText(QStringLiteral("%1/8").arg(n));
    showWindowOfSubPage(n);
    update();
}

// Closes or reopens all five rows at once when a count starts or stops, skipping the null editor
// of the days row.
void NxDispConfTimeWindows::manageEnergyInProgress(bool counting)
{
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        if (editor)
            editor->setDisabled(counting);
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(counting);
    for (NxWidget::NxCheckboxLabel* day : qAsConst(m_days)) {
        day->setDisabled(counting);
        // Called after setDisabled, so that the colours are refreshed with the new state in place.
        day->updateAppColors();
    }
}

// The arguments are ignored; the selection comes from the context. During an edition only the
// field inside the popup is highlighted and the rows behind it keep their state. Otherwise each
// label, editor and day is compared with the selected row and column, and a locked configuration
// removes all the highlights.
void NxDispConfTimeWindows::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    NxCtx::NxPopUpValue* value = configuration ? configuration->popUpValue() : nullptr;
    if (configuration && configuration->editionMode()) {
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    const int r = configuration ? configuration->selectedObjRow() : 0;
    const int c = configuration ? configuration->selectedObjColumn() : 0;
    // Only the row is compared, so the "Days" label stays highlighted whichever day is selected.
    // Without a context r is 0, i == -1 matches nothing and the highlights go out.
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setHighlight(i == r - 1 && !configurationLocked, false);
    for (int j = 0; j < lineEditors.size(); ++j) {
        NxWidget::NxLineEditor* editor = lineEditors.at(j);
        if (!editor)
            continue;
        const bool highlight = j == r - 1 && !configurationLocked;
        editor->setHighlight(highlight);
        editor->showButtons(highlight);
    }
    // Row 2 with column 4 highlights k = 2, Wednesday. A column below 2 gives a negative number
    // and so matches no day.
    for (int k = 0; k < m_days.size(); ++k)
        m_days.at(k)->setHighlight(r == WINDOW_ROW_DAYS && k == c - kTimeWindowsFirstDayColumn && !configurationLocked);
}

// Finds the touched object by comparing sender() with the widgets, so it has to run as a slot:
// called directly, sender() is null and nothing happens. The first match sets row, and the !row
// conditions then end both searches.
void NxDispConfTimeWindows::manageObjectPressed()
{
    const QObject* from = sender();
    int row = 0;
    int column = 0;
    // buttons and lineEditors have the same length, so one index serves both; the editor is tested
    // for null before its label is asked for.
    for (int i = 0; from && !row && i < buttons.size(); ++i) {
        if (buttons.at(i) == from) {
            row = i + 1;
            column = COLUMN_BUTTON;
        } else if (lineEditors.at(i) && lineEditors.at(i)->label() == from) {
            row = i + 1;
            column = COLUMN_LINE_EDITOR;
        }
    }
    for (int k = 0; from && !row && k < m_days.size(); ++k) {
        if (m_days.at(k) == from) {
            row = WINDOW_ROW_DAYS;
            // Thursday, k = 3, becomes row 2, column 5.
            column = k + kTimeWindowsFirstDayColumn;
        }
    }
    if (!row)
        return;
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    // A second touch on the selected object acts on release.
    if (configuration && configuration->selectedObjRow() == row && configuration->selectedObjColumn() == column) {
        pressedOnSelection = true;
        return;
    }
    // Cleared before the signal is emitted, so that a mark left by an earlier touch does not apply
    // to the newly selected object.
    pressedOnSelection = false;
    emit tsObjectPressed(uint8_t(row), uint8_t(column));
}

// Leaving the edition closes the popup in the same way whether it was confirmed or not, as the
// value belongs to the context. Opening needs a value to edit and no popup already open, so a
// repeated call with true changes nothing.
void NxDispConfTimeWindows::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    if (!editionMode) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    const QString suffix = NxDispConfPageKit::rowLabelText(buttons, selected);
    const QVector<QString> fields = value->value();
    QVector<unsigned short> widths;
    // With five fields the widths become 20, 20, 20, 20 and 60. The empty case is left out, since
    // it would add a width with no field to go with it. The other rows pass an empty list of
    // widths.
    if (selected == WINDOW_ROW_TARIFF && !fields.isEmpty()) {
        // The editor shows only the fields that have a width: the last keeps the ordinary one.
        widths.fill(20, fields.size() - 1);
        widths.append(60);
    }
    auto* content = new NxWidget::NxMultiFieldsLineEditor(fields, value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
}

void NxDispConfTimeWindows::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool editing = context && context->editionMode();
    static const NxIconId icons[] = {141, 36, 160, 158};
    for (uchar i = 0; i < 8; ++i) {
        // While a value is edited the icon is 0 for all eight keys, which empties and disables
        // them. Otherwise keys 0 to 3 are active and key 1 is highlighted. The i < 4 test comes
        // before the read, as icons has four entries.
        const NxIconId icon = !editing && i < 4 ? icons[i] : NxIconId(0);
        bar->setButtonIcon(i, icon);
        bar->setButtonDisabled(i, icon == 0);
        bar->setButtonHighlighting(i, icon != 0 && i == 1);
    }
}

// Returns the number of warnings found, or 0 without a manager or a configuration context. The
// check goes through the context and not through the widgets.
int16_t NxDispConfTimeWindows::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

// The places are %1 for text, %2 for disabled text and %3 for background, so the arguments must
// keep that order. Title, rows, day boxes and an open popup are then refreshed one by one, since
// they have colour updates of their own.
void NxDispConfTimeWindows::updateAppColors()
{
    auto& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame{color: %1; background-color: %3;}QLabel{color: %1; background-color: %3;}"
                                 "QLabel:disabled{color: %2; background-color: %3;}")
                      .arg(colors.getDispText().name(), colors.getDisabled().name(),
                           colors.getDispBackground().name()));
    updateTitleAppColors();
    NxDispConfPageKit::updateRowColors(buttons, lineEditors);
    for (NxWidget::NxCheckboxLabel* day : qAsConst(m_days))
        day->updateAppColors();
    NxDispConfPageKit::updatePopupColors(getContext(), editPopup);
    update();
}

} // namespace NxDisp
} // namespace NxView
