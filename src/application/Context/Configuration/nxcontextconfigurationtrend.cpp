// The trend pages of the configuration context: which quantities each of the four trend
// configurations records (three sub-pages: standard quantities, harmonics, inter-harmonics
// with their ranks), and the trend quick start. While a trend or monitoring recording runs
// the pages only change sub-page and configuration shown.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxnavigationkeys.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/Configuration/nxtrendmeastables.h"
#include "Context/nxcontextmgr.h"

namespace NxCtx {

namespace NxTrendPage {

using NxKeyboard::NxKey;

// The two SUB_ values below number the pages as currentSubMenu() and showPage() use them. They are
// distinct from m_subPage, which counts 1 to SUB_PAGES inside the measurement page.
constexpr uint8_t SUB_MEASURES = 0;
constexpr uint8_t SUB_QUICK_START = 1;
constexpr uint8_t SUB_PAGES = 3;
constexpr uint8_t CONFIGURATIONS = 4;
// Rows the up and down keys step through on sub-pages 2 and 3; the standard sub-page takes its
// bounds from NxTrendStandardMeas instead.
constexpr uint8_t HARMONIC_ROWS = 3;
constexpr uint8_t QUICK_START_ROWS = 4;
constexpr uint8_t QUICK_START_NAME_ROW = 4;
// Upper bound of the period stepping on the quick start page. The stepped number is cast straight
// to AggregationPeriod, so the bound has to stay in step with that enumeration.
constexpr int AGGREGATION_PERIODS = 19;
// Cell of the standard grid that ignores touch. It lies in the gap that standardCell() leaves in
// row 5, so the arrow keys pass over it too.
constexpr uint8_t HZ_ROW = 5;
constexpr uint8_t HZ_COLUMN = 5;

// A value of 1..last one up (towards last) or down, wrapping.
uint8_t wrapped(uint8_t value, uint8_t last, bool up)
{
    // The row stepper's flag means towards row 1, the opposite of up here, hence the negation.
    // With last = 3, going up from 3 gives 1 and going down from 1 gives 3.
    return NxSetupRowStep::steppedRow(value, 1, last, !up);
}

// The standard sub-page's grid has holes: row 5 lacks columns 4 to 6, row 6 columns 5 and 6.
bool standardCell(uint8_t row, uint8_t column)
{
    if (row == 5)
        return column < 4 || column > 6;
    if (row == 6)
        return column < 5 || column > 6;
    return true;
}

// The row after up or down, the column after left or right, on the standard sub-page, over the
// holes of the grid.
uint8_t standardRow(uint8_t row, uint8_t column, bool up)
{
    // The column stays fixed while rows are tried. Going down from row 4 in column 5, rows 5 and 6
    // are both rejected and the search goes on past them.
    return NxSetupRowStep::steppedSelectableRow(row, 1, NxTrendStandardMeas::ROWS, up,
                                                [column](uint8_t next) { return standardCell(next, column); });
}

uint8_t standardColumn(uint8_t row, uint8_t column, bool right)
{
    // The same search along a row, with the direction negated because the stepper's flag means
    // towards lower numbers. Going right from column 3 in row 5, columns 4, 5 and 6 are passed
    // over.
    return NxSetupRowStep::steppedSelectableRow(column, 1, NxTrendStandardMeas::COLUMNS, !right,
                                                [row](uint8_t next) { return standardCell(row, next); });
}

} // namespace NxTrendPage

using NxKeyboard::NxKey;

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTrend()
{
    switch (currentSubMenu()) {
    case NxTrendPage::SUB_QUICK_START:
        return NxView::NxDisp::DISPLAY_CONF_TREND_QUICK_START;
    // Any sub-menu other than the quick start falls back to the measurement display, so a valid
    // display is returned even for an unexpected number.
    default:
        return NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES;
    }
}

QVector<short> NxContextConfiguration::checkWarningsTrend()
{
    // The trend pages raise no warnings of their own. The shared list is still emptied, so that
    // entries left in it by another check are not returned here.
    m_warnings.clear();
    return m_warnings;
}

// Routes by sub-menu without looking at recording or write protection; trendKeyForwardingCheck()
// is the entry that filters keys first. A sub-menu other than the two known ones drops the key.
void NxContextConfiguration::manageKeyPressedTrend(NxKey key)
{
    const uint8_t subMenu = currentSubMenu();
    if (subMenu == NxTrendPage::SUB_MEASURES)
        manageKeyPressedTrendStart(key);
    else if (subMenu == NxTrendPage::SUB_QUICK_START)
        manageKeyPressedTrendQuickstart(key);
}

void NxContextConfiguration::manageKeyReleasedTrend(NxKey key)
{
    const uint8_t subMenu = currentSubMenu();
    if (subMenu == NxTrendPage::SUB_MEASURES)
        manageKeyReleasedTrendStart(key);
    else if (subMenu == NxTrendPage::SUB_QUICK_START)
        manageKeyReleasedTrendQuickstart(key);
}

void NxContextConfiguration::manageObjectPressedTrend(uint8_t row, uint8_t column)
{
    const uint8_t subMenu = currentSubMenu();
    if (subMenu == NxTrendPage::SUB_MEASURES)
        manageObjectPressedTrendStart(row, column);
    else if (subMenu == NxTrendPage::SUB_QUICK_START)
        manageObjectPressedTrendQuickstart(row, column);
}

// Each page has its own filter, because the keys still allowed during a recording differ: menu
// keys 2 to 6 on the measurement page, menu key 1 alone on the quick start.
void NxContextConfiguration::trendKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    const uint8_t subMenu = currentSubMenu();
    if (subMenu == NxTrendPage::SUB_MEASURES)
        trendStartKeyForwardingCheck(key, action);
    else if (subMenu == NxTrendPage::SUB_QUICK_START)
        trendQuickstartKeyForwardingCheck(key, action);
}

// Turns a 1-based cell of the current sub-page into the quantity it stands for. GT_NONE means that
// the cell is outside the table or a hole, and callers must test for it before touching the
// configuration.
NxConf::NxGlobalType NxContextConfiguration::lineColumnToMeasId(uint8_t line, uint8_t column) const
{
    switch (m_subPage) {
    case 1:
        if (line < 1 || line > NxTrendStandardMeas::ROWS || column < 1 || column > NxTrendStandardMeas::COLUMNS)
            return NxConf::NxGlobalType(NxConf::GT_NONE);
        return NxConf::NxGlobalType(
            NxTrendStandardMeas::to_i_identifiers[size_t((line - 1) * NxTrendStandardMeas::COLUMNS + (column - 1))]);
    case 2:
        // On the two harmonic sub-pages the column is ignored, since all cells of a line belong to
        // one quantity. Callers have to check the column themselves, as
        // manageObjectPressedTrendStart() does.
        if (line < 1 || line > NxTrendHarmonicMeas::COUNT)
            return NxConf::NxGlobalType(NxConf::GT_NONE);
        return NxConf::NxGlobalType(NxTrendHarmonicMeas::to_i_identifiers[size_t(line - 1)]);
    case 3:
        if (line < 1 || line > NxTrendInterHarmonicMeas::COUNT)
            return NxConf::NxGlobalType(NxConf::GT_NONE);
        return NxConf::NxGlobalType(NxTrendInterHarmonicMeas::to_i_identifiers[size_t(line - 1)]);
    default:
        // An unknown sub-page gives a real quantity, not GT_NONE. trendStartEnter() therefore
        // rules out other sub-pages before it asks for the cell.
        return NxConf::NxGlobalType(NxConf::GT_Vrms);
    }
}

// ---- measurement page ----

void NxContextConfiguration::trendStartKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    const bool recording = getTrendRecordingStatus() || getMonitorRecordingStatus();
    const bool locked = recording || (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected());
    if (locked) {
        // Both range tests rely on the order of the key enumeration: menu keys 2 to 6 must be
        // consecutive, and the four arrows must lie between KEY_UP and KEY_RIGHT.
        const bool menu = key >= NxKeyboard::KEY_MENU_2 && key <= NxKeyboard::KEY_MENU_6;
        const bool editing = (key >= NxKeyboard::KEY_UP && key <= NxKeyboard::KEY_RIGHT) ||
                             key == NxKeyboard::KEY_ENTER || key == NxKeyboard::KEY_MENU_7 ||
                             key == NxKeyboard::KEY_MENU_8;
        // Sub-page and configuration keys pass under either kind of lock. Arrows, Enter and menu
        // keys 7 and 8 pass under write protection alone, but are dropped as soon as a recording
        // runs.
        if (!menu && !(editing && !recording))
            return;
    }
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedTrendStart(key);
    else
        manageKeyReleasedTrendStart(key);
}

void NxContextConfiguration::manageKeyPressedTrendStart(NxKey key)
{
    // An arrow press is only signalled; the selection or the pop-up value moves on release, in
    // manageKeyReleasedTrendStart().
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    // The same handlers also serve the monitoring display, where the quick start and the choice
    // among the four configurations are not offered. Menu keys 2, 5 and 6 are ignored there.
    const bool monitorProfile = displayId() == NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS;
    if (m_editionMode) {
        if (key == NxKeyboard::KEY_MENU_2 || key == NxKeyboard::KEY_MENU_3) {
            // Button indexes count from 0 at menu key 1, so menu key 2 gives 1 and menu key 3
            // gives 2. The highlight() calls use the same numbering.
            const auto menu = uint8_t(key - NxKeyboard::KEY_MENU_1);
            if (m_popUpValue->selectedMenu() != menu) {
                m_popUpValue->setSelectedMenu(menu);
                emit newMenuButtons();
            }
        }
        return;
    }
    switch (key) {
    case NxKeyboard::KEY_MENU_2:
        if (!monitorProfile) {
            // Prepares the switch made on release: the quick start page then opens on its first
            // row, and the highlight moves from the first button to the second.
            m_selectedObjRow = 1;
            highlight(1, true);
            highlight(0, false);
        }
        return;
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
        highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    case NxKeyboard::KEY_MENU_5:
    case NxKeyboard::KEY_MENU_6:
        if (!monitorProfile)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    case NxKeyboard::KEY_MENU_7:
    case NxKeyboard::KEY_MENU_8:
        if (!m_configurationLocked)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedTrendStart(NxKey key)
{
    const bool monitorProfile = displayId() == NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (m_editionMode) {
            // While the rank editor is open the arrows belong to the pop-up, and the selected cell
            // must stay put because Enter later uses it to find the quantity to write.
            stepPopUpValue(up);
        } else if (m_subPage == 1 || m_subPage == 2 || m_subPage == 3) {
            if (m_subPage == 1)
                m_selectedObjRow = NxTrendPage::standardRow(m_selectedObjRow, m_selectedObjColumn, up);
            else
                m_selectedObjRow = NxSetupRowStep::steppedRow(m_selectedObjRow, 1, NxTrendPage::HARMONIC_ROWS, up);
            emit newObjectSelected(m_selectedObjRow, m_selectedObjColumn);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            movePopUpCursor(right);
        } else if (m_subPage == 1 || m_subPage == 2 || m_subPage == 3) {
            if (m_subPage == 1)
                m_selectedObjColumn = NxTrendPage::standardColumn(m_selectedObjRow, m_selectedObjColumn, right);
            else
                m_selectedObjColumn = NxTrendPage::wrapped(m_selectedObjColumn, m_subPage == 2 ? 3 : 2, right);
            emit newObjectSelected(m_selectedObjRow, m_selectedObjColumn);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        if (m_editionMode) {
            // Back leaves the editor without reading the pop-up, so the ranks in the configuration
            // stay as they were. Only Enter stores them.
            m_editionMode = false;
            emit backKeySelected(false, false);
            emit editionModeSelected(false, false);
            emit newMenuButtons();
            emit newObjectSelected(m_selectedObjRow, m_selectedObjColumn);
        } else {
            m_contextMgr->previousDisplayContext();
        }
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        trendStartEnter();
        return;
    case NxKeyboard::KEY_MENU_2:
        if (!m_editionMode && !monitorProfile)
            showPage(CONFIG_SUBMODE_TREND, NxTrendPage::SUB_QUICK_START);
        return;
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4: {
        if (m_editionMode)
            return;
        // Menu key 4 goes to the next sub-page and menu key 3 to the previous one, in a ring: from
        // 1, key 3 leads to 3.
        const bool up = key == NxKeyboard::KEY_MENU_4;
        m_subPage = NxTrendPage::wrapped(m_subPage, NxTrendPage::SUB_PAGES, up);
        m_contextMgr->sendNewDisplay();
        highlight(up ? 3 : 2, false);
        // The old cell may not exist on the new sub-page, for example row 4 of the standard grid
        // on a harmonic page with three rows, so the selection restarts at the first cell.
        m_selectedObjRow = 1;
        m_selectedObjColumn = 1;
        emit newObjectSelected(1, 1);
        return;
    }
    case NxKeyboard::KEY_MENU_5:
    case NxKeyboard::KEY_MENU_6: {
        if (m_editionMode || monitorProfile)
            return;
        const bool up = key == NxKeyboard::KEY_MENU_6;
        // Only the configuration shown and edited changes here, from 4 back to 1 with key 6. The
        // one the quick start uses is stored separately and keeps its value.
        m_trendConfigurationId = NxTrendPage::wrapped(m_trendConfigurationId, NxTrendPage::CONFIGURATIONS, up);
        m_contextMgr->sendNewDisplay();
        highlight(up ? 5 : 4, false);
        m_selectedObjRow = 1;
        m_selectedObjColumn = 1;
        emit newObjectSelected(1, 1);
        emit newMenuButtons();
        return;
    }
    case NxKeyboard::KEY_MENU_7:
    case NxKeyboard::KEY_MENU_8:
        // Menu key 7 selects everything on the current sub-page and menu key 8 clears it. The lock
        // is tested on release as well as on press, because the two events arrive separately.
        if (!m_editionMode && !m_configurationLocked)
            selectAllTrendMeasures(key == NxKeyboard::KEY_MENU_7);
        return;
    default:
        return;
    }
}

// Gives the trend section for the configuration shown. The callers keep conf in scope for as long
// as they use the returned pointer, and pass true for mark when they are about to write.
NxConf::NxConfTrend* NxContextConfiguration::relevantTrend(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf,
                                                           bool mark) const
{
    // A number outside 1 to 4 is read as configuration 1, which keeps the index passed on within 0
    // to 3: configuration 4 becomes index 3.
    const uint8_t id = m_trendConfigurationId >= 1 && m_trendConfigurationId <= NxTrendPage::CONFIGURATIONS
                           ? m_trendConfigurationId
                           : 1;
    return m_contextMgr->getRelevantConfTrend(conf, static_cast<unsigned char>(id - 1), mark);
}

// Acts on the current sub-page of the configuration shown and leaves the other sub-pages alone. On
// the harmonic pages the ranks and the odd-only setting are kept; only the recorded flag changes.
void NxContextConfiguration::selectAllTrendMeasures(bool selected)
{
    highlight(selected ? 6 : 7, true);
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfTrend* trend = relevantTrend(conf, true);
    switch (m_subPage) {
    case 1:
        // The standard table contains GT_NONE for the holes of the grid, which are no quantities
        // to set. The harmonic loops below have no such test.
        for (NxConf::GlobalType meas : NxTrendStandardMeas::to_i_identifiers)
            if (meas != NxConf::GT_NONE)
                trend->setSelectedMeas(NxConf::NxGlobalType(meas), selected);
        // The frequency is always recorded.
        trend->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Hz), true);
        break;
    case 2:
        for (NxConf::GlobalType meas : NxTrendHarmonicMeas::to_i_identifiers)
            trend->setSelectedMeas(NxConf::NxGlobalType(meas), selected);
        break;
    case 3:
        for (NxConf::GlobalType meas : NxTrendInterHarmonicMeas::to_i_identifiers)
            trend->setSelectedMeas(NxConf::NxGlobalType(meas), selected);
        break;
    default:
        break;
    }
}

// Enter on the selected cell. Column 1, and every cell of the standard sub-page, toggles the
// recorded flag at once; column 3 of sub-page 2 toggles odd ranks only; column 2 opens the rank
// editor, or stores its ranks if it is open.
void NxContextConfiguration::trendStartEnter()
{
    const uint8_t row = m_selectedObjRow;
    const uint8_t column = m_selectedObjColumn;
    const bool harmonics = m_subPage == 2 || m_subPage == 3;
    if (m_subPage != 1 && !harmonics)
        return;
    const NxConf::NxGlobalType meas = lineColumnToMeasId(row, column);
    // Holes of the grid and the frequency, always recorded, are no selection.
    if (meas == NxConf::GT_NONE || meas == NxConf::GT_Hz)
        return;
    // Stays false for the cells that toggle at once, so these return before any edition signal.
    // The inner block ends the use of the configuration before the signals below are emitted.
    bool editor = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTrend* trend = relevantTrend(conf, true);
        if (m_subPage == 1 || column == 1) {
            trend->setSelectedMeas(meas, !trend->getSelectedMeas(meas));
        } else if (column == 3 && m_subPage == 2) {
            trend->setOddHarmonicsOnly(meas, trend->getOddHarmonicsOnly(meas) ? 0 : 1);
        } else if (column == 2) {
            if (!m_editionMode) {
                // The pop-up is loaded with the current ranks before newPopupValue() is emitted
                // further down, so whoever shows it finds the values ready.
                m_popUpValue->setsubpage(m_subPage);
                m_popUpValue->setHarmonicOrder(trend->getFirstHarmonic(meas), trend->getLastHarmonic(meas));
            } else {
                const QVector<QString> order = m_popUpValue->getOrder();
                // QVector::value() gives an empty string outside the list and toUInt() gives 0 for
                // text that is no number, so a missing or unreadable rank becomes 0 rather than an
                // access out of bounds.
                const unsigned first = order.value(0).toUInt();
                unsigned last = order.value(order.size() - 1).toUInt();
                // A reversed entry shrinks to a single rank: 7 to 3 is stored as 7 to 7. The order
                // of the range therefore holds whatever was typed.
                if (last < first)
                    last = first;
                // Both ends at once: a range moved past its old last rank is not refused half-way.
                trend->setHarmonicRange(meas, int(first), int(last));
            }
            editor = true;
        }
    }
    if (!editor)
        return;
    // The flag is flipped before the signals, so that receivers querying it see the new state. The
    // pop-up is announced only when the editor opens, not when it closes.
    m_editionMode = !m_editionMode;
    emit newMenuButtons();
    emit editionModeSelected(m_editionMode, false);
    emit newObjectSelected(row, column);
    if (m_editionMode)
        emit newPopupValue();
}

void NxContextConfiguration::manageObjectPressedTrendStart(uint8_t row, uint8_t column)
{
    if (row == NxTrendPage::HZ_ROW && column == NxTrendPage::HZ_COLUMN)
        return;
    if (lineColumnToMeasId(row, column) == NxConf::GT_NONE)
        return;
    // The lookup above ignores the column on harmonic pages, so columns beyond those that exist
    // are turned away here.
    if (m_subPage == 2 && column > 3)
        return;
    if (m_subPage == 3 && column > 2)
        return;
    // A first touch only moves the selection; touching the selected cell again counts as releasing
    // Enter, and so toggles the quantity or opens the rank editor.
    if (row == m_selectedObjRow && column == m_selectedObjColumn) {
        dispatchKey(NxKeyboard::KEY_ENTER, KEY_ACTION_RELEASED);
        return;
    }
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(row, column);
}

// ---- quick start ----

void NxContextConfiguration::trendQuickstartKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    // During a recording the only key left is the one leading back to the measurement page. Unlike
    // on that page, write protection is not consulted here.
    if ((getTrendRecordingStatus() || getMonitorRecordingStatus()) && key != NxKeyboard::KEY_MENU_1)
        return;
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedTrendQuickstart(key);
    else
        manageKeyReleasedTrendQuickstart(key);
}

void NxContextConfiguration::manageKeyPressedTrendQuickstart(NxKey key)
{
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    const bool nameRow = m_selectedObjRow == NxTrendPage::QUICK_START_NAME_ROW;
    switch (key) {
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode) {
            // The measurement page shares these members, so they are reset on press, before the
            // release shows it: it opens on the first cell of the standard sub-page of
            // configuration 1.
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            m_subPage = 1;
            m_trendConfigurationId = 1;
            highlight(0, true);
            highlight(1, false);
        }
        return;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3: {
        if (!m_editionMode)
            return;
        const auto menu = uint8_t(key - NxKeyboard::KEY_MENU_1);
        // The buttons are announced again only when the choice in the pop-up really changes;
        // repeating the same key causes no refresh.
        if (m_popUpValue->selectedMenu() != menu) {
            m_popUpValue->setSelectedMenu(menu);
            emit newMenuButtons();
        }
        if (nameRow)
            highlight(menu, true);
        return;
    }
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        if (m_editionMode && nameRow)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedTrendQuickstart(NxKey key)
{
    const uint8_t row = m_selectedObjRow;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (!m_editionMode) {
            m_selectedObjRow = NxSetupRowStep::steppedRow(row, 1, NxTrendPage::QUICK_START_ROWS, up);
            if (up)
                emit newObjectSelected(0, 0);
            else
                emit newObjectSelected(m_selectedObjRow, m_selectedObjColumn);
        } else if (row == 1) {
            stepPopUpValue(up);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            movePopUpCursor(right);
        } else if (row == 2 || row == 3) {
            // Rows 2 and 3 have no editor: left and right write the new value to the configuration
            // at once, so Back cannot undo it.
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfTrendQuickstart* quick = conf->trendQuickstart(true);
            if (row == 2) {
                quick->setConfigUsed(NxTrendPage::wrapped(quick->configUsed(), NxTrendPage::CONFIGURATIONS, right));
            } else {
                const int period = int(quick->aggregationPeriod().value());
                // Right moves to a higher period number, within 1 to 19. The flag is negated
                // because it asks for the step towards the lower bound.
                const int next = NxSetupRowStep::stepped(period, 1, NxTrendPage::AGGREGATION_PERIODS, !right);
                quick->setAggregationPeriod(NxConf::NxAggregationPeriod(NxConf::AggregationPeriod(next)));
            }
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        if (m_editionMode) {
            m_editionMode = false;
            emit backKeySelected(false, false);
            emit editionModeSelected(false, false);
            emit newMenuButtons();
        } else {
            m_contextMgr->previousDisplayContext();
        }
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        if (row == 1) {
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                if (!m_editionMode) {
                    // Opening the editor only reads, hence false; storing below passes true.
                    // Duration and unit are loaded and stored as a pair, since the number has no
                    // meaning without its unit.
                    NxConf::NxConfTrendQuickstart* quick = conf->trendQuickstart(false);
                    m_popUpValue->setDuration(quick->duration(), quick->durationUnit());
                } else {
                    NxConf::NxConfTrendQuickstart* quick = conf->trendQuickstart(true);
                    quick->setDuration(m_popUpValue->getDuration());
                    quick->setDurationUnit(m_popUpValue->getDurationUnit());
                }
            }
            m_editionMode = !m_editionMode;
            emit newMenuButtons();
            emit editionModeSelected(m_editionMode, false);
            if (m_editionMode)
                emit newPopupValue();
        } else if (row == NxTrendPage::QUICK_START_NAME_ROW) {
            // The name is edited without the pop-up: nothing is loaded or stored here, and the
            // second argument of editionModeSelected() is true, where the duration editor passes
            // false.
            m_editionMode = !m_editionMode;
            emit editionModeSelected(m_editionMode, true);
            emit newMenuButtons();
        }
        return;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_TREND, NxTrendPage::SUB_MEASURES);
        return;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        // These soft keys matter only while the name is being edited; for the duration, menu keys
        // 2 and 3 have already done their work on press.
        if (!m_editionMode || row != NxTrendPage::QUICK_START_NAME_ROW)
            return;
        // Keys 4 and 5 are lit only while held down. Keys 2 and 3 keep their highlight and have
        // the buttons refreshed after the key has been passed on.
        if (key == NxKeyboard::KEY_MENU_4 || key == NxKeyboard::KEY_MENU_5)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
        emit signalPhysicalKeyboardSoftKey(key);
        if (key == NxKeyboard::KEY_MENU_2 || key == NxKeyboard::KEY_MENU_3)
            emit newMenuButtons();
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageObjectPressedTrendQuickstart(uint8_t row, uint8_t column)
{
    if (row < 1 || row > NxTrendPage::QUICK_START_ROWS)
        return;
    // Touching the selected row again does nothing, unlike on the measurement page: editing starts
    // with the Enter key.
    if (row == m_selectedObjRow && column == m_selectedObjColumn)
        return;
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(row, column);
}

} // namespace NxCtx
