/*
 * Shows one sub-page of check boxes for one of the trend configurations and keeps it in step with
 * the settings, the recordings and the selection. init() does the building: buildUI() makes the
 * empty grid, updateComponents() fills it, and only then can the lock and the focus be applied. A
 * touch changes no setting here; it is turned into a row and column and passed to
 * reportObjectTouch(). Changes come back through queued signals from the trend settings, whose
 * slots find the box by its quantity. Box order ties it together: a box's index in m_measBoxes is
 * also its index in the quantity tables.
 */
#include "View/Display/Configuration/nxdispconftrendmeas.h"

#include "Common/nxlocator.h"
#include "Common/nxmeasurement.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxtrendmeastables.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtexticontextbutton.h"
#include "View/Widget/nxtitle.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconftrendmeas {

using NxCtx::NxTrendHarmonicMeas;
using NxCtx::NxTrendInterHarmonicMeas;
using NxCtx::NxTrendStandardMeas;

constexpr NxIconId RANGE_ICON = 240;
constexpr NxIconId RANGE_DISABLED_ICON = 241;
constexpr NxIconId ENTER_ICON = 75;
constexpr NxIconId START_ICON = 207;
constexpr NxIconId QUICK_START_ICON = 181;
constexpr NxIconId PAGE_PREVIOUS_ICON = 160;
constexpr NxIconId PAGE_NEXT_ICON = 158;
constexpr NxIconId TREND_PREVIOUS_ICON = 239;
constexpr NxIconId TREND_NEXT_ICON = 238;
constexpr NxIconId SELECT_ALL_ICON = 47;
constexpr NxIconId CLEAR_ALL_ICON = 50;
constexpr int CONFIGURATIONS = 4;
// updateComponents() reads both harmonic tables up to this count without a check of its own, so
// neither table may be shorter.
constexpr int HARMONIC_ROWS = 3;
constexpr short BOX_SIZE = 32;

QFont boldFont()
{
    QFont font = QApplication::font();
    // 75 is QFont::Bold on the 0 to 99 weight scale.
    font.setWeight(75);
    font.setPointSize(15);
    return font;
}

// The widget's own labels carry their font: they take the page's directly.
void setTextFont(QWidget* widget, QFont const& font)
{
    widget->setFont(font);
    // Direct children only, so labels nested deeper in a widget keep the font they have.
    for (QLabel* label : widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setFont(font);
}

QString rank(uchar value)
{
    // Padded with zeros to three digits: 5 gives 005 and 50 gives 050. Each rank then has the
    // width of the 000 for which the range buttons are sized.
    return QStringLiteral("%1").arg(uint(value), 3, 10, QLatin1Char('0'));
}

} // namespace nx_dispconftrendmeas

using namespace nx_dispconftrendmeas;

// Title and icon stay empty here because updateTitleBar() sets them from the context. The page is
// built in init() and not here, so that calls to virtual methods such as updateTitleBar() and
// rowsEditable() reach a subclass's override.
NxDispConfTrendMeas::NxDispConfTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QString(), 0, nullptr)
{
}

NxDispConfTrendMeas::~NxDispConfTrendMeas() = default;

uint8_t NxDispConfTrendMeas::subPage() const
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Without a configuration context the page behaves as sub-page 1.
    return context ? context->subPage() : 1;
}

uint8_t NxDispConfTrendMeas::shownConfiguration() const
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // The result is always 1 to 4, so callers can subtract 1 for the zero-based settings index: 4
    // becomes 3, while 0 or 5 falls back to 1 and becomes 0.
    const uint8_t id = context ? context->trendConfigurationId() : 1;
    // The settings are indexed unchecked: anything else shows the first.
    return id >= 1 && id <= CONFIGURATIONS ? id : 1;
}

// Translates a box index into its quantity, with GT_NONE for an index outside the table or an
// unknown sub-page. The sub-page is read from the context at each call, so the answer fits the
// boxes only while the context is on the sub-page they were built for.
NxConf::GlobalType NxDispConfTrendMeas::quantityOf(int box) const
{
    switch (subPage()) {
    case 1:
        return box >= 0 && box < NxTrendStandardMeas::COUNT ? NxTrendStandardMeas::to_i_identifiers[size_t(box)]
                                                            : NxConf::GT_NONE;
    case 2:
        return box >= 0 && box < NxTrendHarmonicMeas::COUNT ? NxTrendHarmonicMeas::to_i_identifiers[size_t(box)]
                                                            : NxConf::GT_NONE;
    case 3:
        return box >= 0 && box < NxTrendInterHarmonicMeas::COUNT
                   ? NxTrendInterHarmonicMeas::to_i_identifiers[size_t(box)]
                   : NxConf::GT_NONE;
    default:
        return NxConf::GT_NONE;
    }
}

void NxDispConfTrendMeas::init()
{
    setObjectName(QStringLiteral("DispConfTrendMeasures"));
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Read once and kept for rowsEditable(), which compares it with the configuration shown.
        // The braces end the life of conf before any widget is built.
        m_progTrend = conf->progTrend(false)->getTrendConfigurationId();
    }
    buildUI();
    updateTitleBar();
    updateAppColors();
    updateWarnings();
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        connect(context, &NxCtx::NxContextConfiguration::newSubPageTrendNumber, this,
                &NxDispConfTrendMeas::updateTitleBar);
    // A queued connection stores copies of its arguments in an event, so Qt has to know these
    // types by name.
    qRegisterMetaType<NxConf::NxGlobalType>("NxConf::NxGlobalType");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");
    if (NxCtx::NxContextMgr* manager = contextMgr()) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Only the settings of the configuration shown now are followed; a change in another
        // configuration does not reach the slots below.
        NxConf::NxConfTrend* trend = manager->getRelevantConfTrend(conf, uchar(shownConfiguration() - 1), false);
        // Queued, so the slot runs from the page's event loop after the emitting code has moved
        // on, not inside the change to the settings.
        connect(trend, &NxConf::NxConfTrend::newMeasureTrendSelected, this,
                &NxDispConfTrendMeas::newMeasureTrendSelectedSlot, Qt::QueuedConnection);
        connect(trend, &NxConf::NxConfTrend::newHarmonicRange, this, &NxDispConfTrendMeas::newHarmonicRangeSlot,
                Qt::QueuedConnection);
        connect(trend, &NxConf::NxConfTrend::newHarmonicOddSelected, this,
                &NxDispConfTrendMeas::newHarmonicOddSelectedSlot, Qt::QueuedConnection);
    }
    {
        // The recording contexts take a new status queued: the page reads it once they have,
        // and never under the state machines' lock.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines->trendState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxDispConfTrendMeas::updateRecordStatus, Qt::QueuedConnection);
        connect(machines->monitorState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxDispConfTrendMeas::updateRecordStatus, Qt::QueuedConnection);
    }
    updateMenuButtons();
    updateComponents();
    // The boxes have to exist by now, and the lock has to come before updateFocus(), which does
    // not light a disabled box. Edition mode comes last, so a page created in the middle of an
    // edit opens its popup over finished rows.
    setEnabled(rowsEditable(true));
    NxCtx::NxContext* context = getContext();
    updateFocus(context ? context->selectedObjRow() : 0, context ? context->selectedObjColumn() : 0);
    manageEditionMode(context && context->editionMode(), false);
}

// m_progTrend counts from 0 and shownConfiguration() from 1. With m_progTrend at 1 and a trend
// recording running, configuration 2 is locked (1 + 1 == 2) and configuration 3 stays editable,
// except at construction, when both are locked. Without a context nothing is editable.
bool NxDispConfTrendMeas::rowsEditable(bool atConstruction)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!context || context->getMonitorRecordingStatus())
        return false;
    if (!context->getTrendRecordingStatus())
        return true;
    return !atConstruction && shownConfiguration() != int(m_progTrend) + 1;
}

void NxDispConfTrendMeas::buildUI()
{
    m_grid = new QGridLayout();
    const int width = body()->width();
    QFont font = NxDispConfPageKit::rowFont();
    m_subPageLabel = new QLabel(QStringLiteral("%1/3").arg(int(subPage())), body());
    m_configurationLabel = new QLabel(QStringLiteral("%1/4").arg(int(shownConfiguration())), body());
    for (QLabel* label : {m_subPageLabel, m_configurationLabel}) {
        label->setFont(font);
        // With a body 800 wide, each label takes 200 after a gap of 200, so the pair fills the
        // middle half of the footer. The width is read once, when the page is built.
        label->setFixedWidth(width / 4);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    footer->addSpacing(width / 4);
    footer->addWidget(m_subPageLabel, 4);
    footer->addWidget(m_configurationLabel, 4);
    footer->addStretch();
    auto* content = new QVBoxLayout(body());
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // The grid joins the body's layout while still empty. Widgets added to it later become
    // children of the body through this link, which also settles who deletes them.
    content->addLayout(m_grid);
    content->addStretch(1);
    content->addLayout(footer);
}

// Creates the boxes of the current sub-page with their stored state. It only appends to the widget
// lists, so they must be empty on entry; otherwise the box indexes would no longer match the
// quantity tables.
void NxDispConfTrendMeas::updateComponents()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    if (!manager)
        return;
    const QFont bold = boldFont();
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfTrend* trend = manager->getRelevantConfTrend(conf, uchar(shownConfiguration() - 1), false);
    // The power factor symbol in the settings decides which column of the title table is used for
    // all the boxes.
    const int variant = NxTrendStandardMeas::titleVariant(int(conf->rtValues(false)->powerFactorSymbol().value()));
    const uint8_t page = subPage();
    if (page == 1) {
        m_grid->setContentsMargins(20, 10, 10, 10);
        m_grid->setSpacing(2);
        for (int i = 0; i < NxTrendStandardMeas::COUNT; ++i) {
            const QString title =
                NxMeasurement::tr(NxTrendStandardMeas::tpc_i_titles[size_t(i)][size_t(variant)]);
            auto* box = new NxWidget::NxCheckboxLabel(title, true, BOX_SIZE, BOX_SIZE);
            box->setContentsMargins(0, 8, 0, 8);
            setTextFont(box, bold);
            // The whole title in bold, whatever the box's label measured first.
            box->setMinimumWidth(BOX_SIZE + QFontMetrics(bold).horizontalAdvance(title) + 2);
            // A box without a title is hidden but still takes its place in the grid and the list,
            // so the row and column arithmetic holds for the boxes after it.
            box->setVisible(!title.isEmpty());
            const NxConf::GlobalType meas = NxTrendStandardMeas::to_i_identifiers[size_t(i)];
            // An empty slot stays unchecked, and the settings are not asked about GT_NONE.
            box->setChecked(meas != NxConf::GT_NONE && trend->getSelectedMeas(NxConf::NxGlobalType(meas)));
            // Filled row by row: index 0 is at the top left and index COLUMNS starts the second
            // row. updateFocus() and manageObjectPressed() rely on the same order.
            m_grid->addWidget(box, i / NxTrendStandardMeas::COLUMNS, i % NxTrendStandardMeas::COLUMNS,
                              Qt::AlignLeft);
            connect(box, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfTrendMeas::manageObjectPressed);
            connect(box, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfTrendMeas::manageObjectReleased);
            m_measBoxes.append(box);
        }
        return;
    }
    if (page != 2 && page != 3)
        return;
    m_grid->setContentsMargins(120, 50, 120, 50);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(10);
    NxCtx::NxContext* context = getContext();
    for (int r = 0; r < HARMONIC_ROWS; ++r) {
        const NxConf::NxGlobalType meas(page == 2 ? NxTrendHarmonicMeas::to_i_identifiers[size_t(r)]
                                                  : NxTrendInterHarmonicMeas::to_i_identifiers[size_t(r)]);
        const char* title = page == 2 ? NxTrendHarmonicMeas::tpc_i_titles[size_t(r)]
                                      : NxTrendInterHarmonicMeas::tpc_i_titles[size_t(r)];
        auto* box = new NxWidget::NxCheckboxLabel(NxMeasurement::tr(title), true, BOX_SIZE, BOX_SIZE);
        box->setFixedWidth(100);
        setTextFont(box, bold);
        box->setChecked(trend->getSelectedMeas(meas));
        m_grid->addWidget(box, r, 0, Qt::AlignRight);

        auto* range = new NxWidget::NxTextIconTextButton(QString(), RANGE_ICON, RANGE_DISABLED_ICON, QString());
        // Placeholders only; updateHarmonicRange() puts in the stored ranks once the button is in
        // the list.
        range->setText(QStringLiteral("000"), QStringLiteral("000"));
        range->setFixedWidth(170);
        setTextFont(range, bold);
        // Three bold digits are wider than the button's own text cells.
        for (QLabel* text : range->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (text->pixmap(Qt::ReturnByValue).isNull())
                text->setFixedWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("000")) + 4);
        m_grid->addWidget(range, r, 1, Qt::AlignRight);

        auto* enter = new NxWidget::NxIconButton(ENTER_ICON, 1, nullptr);
        QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // updateFocus() shows and hides this button as the selection moves. Keeping its space
        // stops the columns from shifting each time.
        keep.setRetainSizeWhenHidden(true);
        enter->setSizePolicy(keep);
        m_grid->addWidget(enter, r, 2, Qt::AlignLeft);
        if (page == 3)
            enter->hide();

        NxWidget::NxCheckboxLabel* odd = nullptr;
        if (page == 2) {
            odd = new NxWidget::NxCheckboxLabel(QObject::tr("Odd only"), true, BOX_SIZE, BOX_SIZE);
            odd->setFixedWidth(220);
            setTextFont(odd, bold);
            odd->setChecked(trend->getOddHarmonicsOnly(meas));
            m_grid->addWidget(odd, r, 3, Qt::AlignLeft);
        } else {
            // Stands in for the odd box, with the same width of 220, so both harmonic sub-pages
            // have the same columns. It is hidden but keeps its space, so its text is not seen.
            auto* spacer = new QLabel(QStringLiteral("spacer"), body());
            spacer->setFixedWidth(220);
            QSizePolicy hold = spacer->sizePolicy();
            hold.setRetainSizeWhenHidden(true);
            spacer->setSizePolicy(hold);
            spacer->hide();
            m_grid->addWidget(spacer, r, 3);
        }
        m_measBoxes.append(box);
        m_rangeButtons.append(range);
        m_enterButtons.append(enter);
        // On sub-page 3 this list stays empty, which is why the code that indexes it checks its
        // size first.
        if (odd)
            m_oddBoxes.append(odd);
        // Must follow the append to m_rangeButtons: updateHarmonicRange() ignores a row that is
        // not yet in that list, and the placeholder would remain.
        updateHarmonicRange(uchar(r), trend->getFirstHarmonic(meas), trend->getLastHarmonic(meas));

        connect(box, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfTrendMeas::manageObjectPressed);
        connect(box, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfTrendMeas::manageObjectReleased);
        if (odd) {
            connect(odd, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfTrendMeas::manageObjectPressed);
            connect(odd, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfTrendMeas::manageObjectReleased);
        }
        connect(range, &NxWidget::NxTextIconTextButton::pressed, this, &NxDispConfTrendMeas::manageObjectPressed);
        connect(range, &NxWidget::NxTextIconTextButton::released, this, &NxDispConfTrendMeas::manageObjectReleased);
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, enter, &NxWidget::NxButton::setHighlight);
        // The enter button acts as a key and not as a selectable object, so manageObjectPressed()
        // has no column for it.
        NxDispConfRows::forwardKey(this, enter, NxKeyboard::KEY_ENTER);
    }
}

// A row without a range button is ignored, which covers sub-page 1, where there are none.
void NxDispConfTrendMeas::updateHarmonicRange(uchar row, uchar first, uchar last)
{
    if (row < m_rangeButtons.size())
        m_rangeButtons.at(row)->setText(rank(first), rank(last));
}

void NxDispConfTrendMeas::newMeasureTrendSelectedSlot(NxConf::NxGlobalType meas, bool selected)
{
    // The loop does not stop at the first match, so every box with this quantity follows. GT_NONE
    // is refused because empty slots also report it and would be checked together.
    for (int i = 0; i < m_measBoxes.size(); ++i)
        if (quantityOf(i) == meas.value() && meas.value() != NxConf::GT_NONE)
            m_measBoxes.at(i)->setChecked(selected);
}

void NxDispConfTrendMeas::newHarmonicRangeSlot(NxConf::NxGlobalType meas, uchar first, uchar last)
{
    const uint8_t page = subPage();
    if (page != 2 && page != 3)
        return;
    for (int r = 0; r < HARMONIC_ROWS; ++r)
        if (quantityOf(r) == meas.value())
            updateHarmonicRange(uchar(r), first, last);
}

void NxDispConfTrendMeas::newHarmonicOddSelectedSlot(NxConf::NxGlobalType meas, uchar odd)
{
    if (subPage() != 2)
        return;
    // The odd box in row r belongs to the quantity of the check box in the same row, so
    // quantityOf(r) serves both lists.
    for (int r = 0; r < m_oddBoxes.size(); ++r)
        if (quantityOf(r) == meas.value())
            m_oddBoxes.at(r)->setChecked(odd != 0);
}

// Hides QWidget::setEnabled(), which is not virtual: a call through a QWidget pointer would switch
// the whole page and skip this method. On sub-page 1 the GT_Hz box stays disabled even when the
// rows are unlocked.
void NxDispConfTrendMeas::setEnabled(bool enabled)
{
    const uint8_t page = subPage();
    for (int i = 0; i < m_measBoxes.size(); ++i)
        m_measBoxes.at(i)->setEnabled(enabled && !(page == 1 && quantityOf(i) == NxConf::GT_Hz));
    for (NxWidget::NxCheckboxLabel* odd : qAsConst(m_oddBoxes))
        odd->setEnabled(enabled);
    for (NxWidget::NxTextIconTextButton* range : qAsConst(m_rangeButtons))
        range->setEnable(enabled);
}

void NxDispConfTrendMeas::updateRecordStatus(NxCtx::NxRecordingStatus status)
{
    // The status is only a trigger. Trend and monitoring recordings both signal this slot, so
    // rowsEditable() asks the context about both. The focus is then applied again, because a row
    // that has just been locked must lose its highlight and an unlocked one may gain it.
    Q_UNUSED(status)
    setEnabled(rowsEditable(false));
    NxCtx::NxContext* context = getContext();
    updateFocus(context ? context->selectedObjRow() : 0, context ? context->selectedObjColumn() : 0);
}

// Moves the highlight to the selected object, with rows and columns counted from 1. In edition
// mode the selection belongs to the popup, so its field is lit and the page is left as it is.
void NxDispConfTrendMeas::updateFocus(uint8_t row, uint8_t column)
{
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    // With the configuration locked, the selection is still followed but the object found is not
    // lit.
    const bool allowed = !configurationLocked;
    const uint8_t page = subPage();
    if (page == 1) {
        if (m_highlightedSlot >= 0 && m_highlightedSlot < m_measBoxes.size())
            m_measBoxes.at(m_highlightedSlot)->setHighlight(false);
        m_highlightedSlot = -1;
        // Outside the grid nothing is lit until the next selection.
        if (row < 1 || row > NxTrendStandardMeas::ROWS || column < 1 || column > NxTrendStandardMeas::COLUMNS)
            return;
        // Row 1, column 1 is slot 0, and row 2, column 3 is slot COLUMNS + 2. The range check
        // above keeps the result from being negative.
        const int slot = (row - 1) * NxTrendStandardMeas::COLUMNS + (column - 1);
        if (slot >= m_measBoxes.size())
            return;
        // Remembered even when the box is disabled or the page locked, so the next call knows
        // which box to clear.
        m_highlightedSlot = int8_t(slot);
        NxWidget::NxCheckboxLabel* box = m_measBoxes.at(slot);
        if (box->getEnabled())
            box->setHighlight(allowed);
        return;
    }
    // No slot is remembered for the harmonic rows, so every row is cleared before the new one is
    // lit.
    for (int r = 0; r < m_measBoxes.size(); ++r) {
        m_measBoxes.at(r)->setHighlight(false);
        if (r < m_enterButtons.size())
            m_enterButtons.at(r)->hide();
        if (r < m_rangeButtons.size())
            m_rangeButtons.at(r)->setHighlight(false);
        if (r < m_oddBoxes.size())
            m_oddBoxes.at(r)->setHighlight(false);
    }
    // Row 0 becomes -1 here and ends the method with nothing lit.
    const int r = int(row) - 1;
    if (r < 0 || r >= m_measBoxes.size() || column < 1 || !m_measBoxes.at(r)->getEnabled())
        return;
    if (column == 1) {
        m_measBoxes.at(r)->setHighlight(allowed);
    } else if (column == 2 && r < m_rangeButtons.size()) {
        m_rangeButtons.at(r)->setHighlight(allowed);
        m_enterButtons.at(r)->show();
    } else if (column == 3 && r < m_oddBoxes.size()) {
        m_oddBoxes.at(r)->setHighlight(allowed);
    }
}

// Finds the touched widget through sender() and reports its position counted from 1, the reverse
// of the mapping in updateFocus(). On sub-page 1, box COLUMNS gives row 2, column 1; on sub-page
// 2, the second odd box gives row 2, column 3. A sender found in none of the lists reports
// nothing.
void NxDispConfTrendMeas::manageObjectPressed()
{
    const QObject* from = sender();
    if (!from)
        return;
    uint8_t row = 0;
    uint8_t column = 0;
    if (subPage() == 1) {
        for (int i = 0; i < m_measBoxes.size() && row == 0; ++i)
            if (from == m_measBoxes.at(i)) {
                row = uint8_t(i / NxTrendStandardMeas::COLUMNS + 1);
                column = uint8_t(i % NxTrendStandardMeas::COLUMNS + 1);
            }
    } else {
        for (int r = 0; r < m_measBoxes.size() && row == 0; ++r) {
            if (r < m_oddBoxes.size() && from == m_oddBoxes.at(r))
                column = 3;
            else if (from == m_measBoxes.at(r))
                column = 1;
            else if (r < m_rangeButtons.size() && from == m_rangeButtons.at(r))
                column = 2;
            if (column != 0)
                row = uint8_t(r + 1);
        }
    }
    if (row == 0)
        return;
    reportObjectTouch(row, column);
}

void NxDispConfTrendMeas::manageEditionMode(bool on, bool flag)
{
    Q_UNUSED(flag)
    if (!on) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // A repeated request while a popup is open is ignored, so the edit in progress keeps its
    // editor.
    if (!value || editPopup)
        return;
    QString suffix;
    const uint8_t page = subPage();
    const int row = context->selectedObjRow();
    // On the harmonic sub-pages the popup title also carries the label of the row being edited:
    // row 2 takes the text of box 1.
    if ((page == 2 || page == 3) && row >= 1 && row <= m_measBoxes.size())
        suffix = m_measBoxes.at(row - 1)->getText();
    auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), RANGE_ICON, value->editableValue());
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
}

void NxDispConfTrendMeas::updatePopupValue()
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // The cast gives null when no popup is open or when it holds another kind of widget, and the
    // update is then dropped.
    auto* editor =
        editPopup ? qobject_cast<NxWidget::NxMultiFieldsLineEditor*>(editPopup->insidePopupWidget()) : nullptr;
    if (!value || !editor)
        return;
    editor->setValueVector(value->value());
    editor->setEditableVector(value->editableValue());
}

void NxDispConfTrendMeas::updateContainer(NxContainer::NxContainer* container)
{
    if (!container || container->type() != DISPLAY_CONF_TREND_MEASURES)
        return;
    // static_cast checks nothing at run time; the type() test above is what makes it valid.
    m_validity = static_cast<NxContainer::NxContTrendValid*>(container);
    updateValues();
}

// Marks each box whose quantity the container reports as not valid. A container that arrives
// during an edit is kept by updateContainer() but not drawn, and empty slots are not marked at
// all.
void NxDispConfTrendMeas::updateValues()
{
    NxCtx::NxContext* context = getContext();
    if (!m_validity || (context && context->editionMode()))
        return;
    for (int i = 0; i < m_measBoxes.size(); ++i) {
        const NxConf::GlobalType meas = quantityOf(i);
        if (meas != NxConf::GT_NONE)
            m_measBoxes.at(i)->setWarning(!m_validity->getMeasTrendValid(NxConf::NxGlobalType(meas)));
    }
}

void NxDispConfTrendMeas::updateTitleBar()
{
    const uint8_t id = configurationContext() ? configurationContext()->trendConfigurationId() : 0;
    // Without a context the id is 0; an id past the end of the icon table gives icon 0 instead of
    // a read beyond it.
    const NxIconId icon = id < NxCtx::te_l_trendIconId.size() ? NxIconId(NxCtx::te_l_trendIconId[id]) : NxIconId(0);
    setTitle(QObject::tr("TREND MODE"), icon);
    QString profile;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        profile = conf->profile(false)->currentProfileName();
    }
    title()->setProfileText(profile);
}

void NxDispConfTrendMeas::updateAppColors()
{
    NxDispConf::updateAppColors();
    // During init() this runs before the boxes exist, so the loop is empty then and matters only
    // for later colour changes.
    for (NxWidget::NxCheckboxLabel* box : qAsConst(m_measBoxes))
        box->updateAppColors();
    update();
}

int16_t NxDispConfTrendMeas::updateWarnings()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // The count of warnings is the result; without a context it is 0.
    return context ? int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

// Clears all the keys before setting any, so the bar stays empty during an edit. Keys 6 and 7
// change the selection as a whole and therefore depend on the configuration lock.
void NxDispConfTrendMeas::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContext* context = getContext();
    if (!bar || (context && context->editionMode()))
        return;
    NxDispConfPageKit::setSoftKey(bar, 0, START_ICON, true);
    NxDispConfPageKit::setSoftKey(bar, 1, QUICK_START_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 2, PAGE_PREVIOUS_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 3, PAGE_NEXT_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 4, TREND_PREVIOUS_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 5, TREND_NEXT_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 6, SELECT_ALL_ICON, false, !configurationLocked);
    NxDispConfPageKit::setSoftKey(bar, 7, CLEAR_ALL_ICON, false, !configurationLocked);
}

} // namespace NxDisp
} // namespace NxView
