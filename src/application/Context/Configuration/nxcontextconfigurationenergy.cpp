// The energy and motor pages of the configuration context: energy unit, currency, base tariff
// and the eight billing time windows; the motor name plate with its variator and supply
// frequency.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfmotor.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <charconv>
#include <cmath>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

// Values of currentSubMenu() on the energy page; both key handlers branch on them, and showPage
// takes them as the tab to open.
constexpr uint8_t SUB_ENERGY = 0;
constexpr uint8_t SUB_WINDOWS = 1;
constexpr uint8_t WINDOW_COUNT = 8;
constexpr uint8_t ENERGY_ROWS = 3;
constexpr uint8_t WINDOW_ROWS = 5;
// Row 2 of the window tab holds the weekdays: columns 2 to 8 are Monday to Sunday in
// toggleWindowDay, and column 1 names no day.
constexpr uint8_t FIRST_DAY_COLUMN = 2;
constexpr uint8_t LAST_DAY_COLUMN = 8;
constexpr int ENERGY_UNITS = 5;
// The tariff editor works on integers, so scale and decimals must agree: 10000 goes with 4
// decimals. The maximum of 99999999 is then a tariff of 9999.9999.
constexpr double TARIFF_SCALE = 10000.0;
constexpr unsigned char TARIFF_DECIMALS = 4;
constexpr unsigned long long TARIFF_MAXIMUM = 99999999;
constexpr unsigned short CURRENCY_LENGTH = 3;
constexpr unsigned char CURRENCY_MENU = 2;
// Button numbers count from zero, so soft key 7 is button 6 and soft key 8 is button 7; highlight
// takes them in this form.
constexpr uint8_t BUTTON_DELETE = 6;
constexpr uint8_t BUTTON_BACKSPACE = 7;
constexpr uint8_t BUTTON_VARIATOR = 3;
constexpr uint8_t BUTTON_50HZ = 6;
constexpr uint8_t BUTTON_60HZ = 7;
constexpr short WARNING_INVALID_RPM = 225;
const QString tc_c_defaultCurrency = QStringLiteral("$");

// A tariff in units of its last decimal; 0.5 is added and the result truncated.
unsigned long long tariffUnits(double tariff)
{
    // Without the added half, a product such as 1233.9999 would lose its last digit; with it the
    // result is 1234. Zero and negative tariffs give 0 before the cast, as a negative double must
    // not be converted to an unsigned type.
    return tariff <= 0 ? 0 : static_cast<unsigned long long>(tariff * TARIFF_SCALE + 0.5);
}

// A float setting in units of its last shown decimal, truncated. The float's shortest decimal
// form is truncated, not its binary value: 0.53 is stored as 0.52999997 and must still open
// as 53, or enter, enter would change a value nobody touched.
unsigned long long truncatedUnits(float value, int decimals)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, gives 0
    // just like zero and negative values.
    if (!(value > 0))
        return 0;
    // Large enough for the fixed form of a finite float: the largest has 39 digits before the
    // point, the smallest about fifty characters with their leading zeros.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return 0;
    const QString shortest = QString::fromLatin1(text, int(written.ptr - text));
    const int point = shortest.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? shortest : shortest.left(point);
    QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    // Cut first, then pad, so that the digits after the point are exactly as many as asked for.
    // With two decimals 12.345 gives 12 and 34, read as 1234; 0.5 gives 0 and 50, read as 50; a
    // whole 230 with one decimal gives 2300.
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    bool ok = false;
    // Infinity arrives here as letters and not digits, so the conversion fails and the result is
    // 0, as it is for a number too large for the type.
    const unsigned long long units = (whole + fraction).toULongLong(&ok);
    return ok ? units : 0;
}

} // namespace

// ---- energy ----

bool NxContextConfiguration::isEditableEnergy()
{
    // Asked anew on each call, so the answer follows the state machines. While counting is in
    // progress, Up and Down hold the energy tab on row 1 and leave the window tab's row where it
    // is.
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingInProgress();
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdEnergy()
{
    return currentSubMenu() == SUB_WINDOWS ? NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS
                                           : NxView::NxDisp::DISPLAY_CONF_ENERGY;
}

QVector<short> NxContextConfiguration::checkWarningsEnergy()
{
    // The list is shared with the other pages of this context, so entries left by one of them,
    // such as the motor's speed warning, are dropped here. The energy page adds none of its own.
    m_warnings.clear();
    return m_warnings;
}

// The press half of a key stroke. Arrows, Back and Enter just report the press; settings are
// changed on release in manageKeyReleasedEnergy. The tab soft keys already place the selection
// here, for the page that the release then opens.
void NxContextConfiguration::manageKeyPressedEnergy(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(true, false);
        return;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(true, false);
        return;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(true, false);
        return;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(true, false);
        return;
    case NxKeyboard::KEY_BACK:
        emit backKeySelected(true, false);
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(true, false);
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3: {
        // Relies on the soft key codes being consecutive: KEY_MENU_1 to KEY_MENU_3 become menus 0
        // to 2.
        const auto menu = uint8_t(key - NxKeyboard::KEY_MENU_1);
        // While a value is edited, these keys choose the pop-up's character menu instead of a tab.
        // The buttons are redrawn just when the choice changes.
        if (m_editionMode) {
            if (m_popUpValue->selectedMenu() != menu) {
                m_popUpValue->setSelectedMenu(menu);
                emit newMenuButtons();
            }
            return;
        }
        if (key == NxKeyboard::KEY_MENU_1 && tab == SUB_WINDOWS) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            highlight(0, true);
            highlight(1, false);
        } else if (key == NxKeyboard::KEY_MENU_2 && tab == SUB_ENERGY) {
            const bool editable = isEditableEnergy();
            // While counting is in progress the window tab opens at position 0, outside the rows 1
            // to 5 that the arrow keys step through, so no row is selected.
            m_selectedObjColumn = editable ? 1 : 0;
            m_selectedObjRow = editable ? 1 : 0;
            m_subPage = 1;
            highlight(0, false);
            highlight(1, true);
        } else if (key == NxKeyboard::KEY_MENU_3 && tab == SUB_WINDOWS) {
            highlight(2, true);
        }
        return;
    }
    case NxKeyboard::KEY_MENU_4:
        if (!m_editionMode && tab == SUB_WINDOWS)
            highlight(3, true);
        return;
    case NxKeyboard::KEY_MENU_7:
    case NxKeyboard::KEY_MENU_8:
        // Delete and backspace light up for the currency, which is text; the tariff on row 3
        // leaves them dark.
        if (m_editionMode && tab == SUB_ENERGY && m_selectedObjRow == 2)
            highlight(key == NxKeyboard::KEY_MENU_7 ? BUTTON_DELETE : BUTTON_BACKSPACE, true);
        return;
    default:
        return;
    }
}

// The release half, which does the work. Outside edition, arrows move the selection or change a
// setting in place; in edition they act on the pop-up value. Enter goes through energyEnter, which
// also opens and closes the editors.
void NxContextConfiguration::manageKeyReleasedEnergy(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    // m_subPage counts the windows from 1, the settings from 0: sub-page 3 is window 2. A sub-page
    // outside 1 to 8 falls back to window 0, so the index stays in range.
    const auto window = uint8_t(m_subPage >= 1 && m_subPage <= WINDOW_COUNT ? m_subPage - 1 : 0);
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (m_editionMode) {
            stepPopUpValue(up);
        } else {
            const bool editable = isEditableEnergy();
            if (tab == SUB_ENERGY) {
                m_selectedObjRow = editable ? NxSetupRowStep::steppedRow(m_selectedObjRow, 1, ENERGY_ROWS, up) : 1;
            } else if (editable) {
                const uint8_t from = m_selectedObjRow;
                m_selectedObjRow = NxSetupRowStep::steppedRow(from, 1, WINDOW_ROWS, up);
                // On the way into the day row, from row 1 downwards or row 3 upwards, the column
                // is set to Monday, since the column kept from the other rows need not name a day.
                if (m_selectedObjRow == 2 && ((!up && from == 1) || (up && from == 3)))
                    m_selectedObjColumn = FIRST_DAY_COLUMN;
            }
            emit newObjectSelected(0, 0);
        }
        if (up)
            emit upKeySelected(false, false);
        else
            emit downKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        bool moved = false;
        if (m_editionMode) {
            if (right)
                m_popUpValue->selectNext();
            else
                m_popUpValue->selectPrevious();
            moved = true;
        } else if (tab == SUB_WINDOWS && m_selectedObjRow == 2) {
            const uint8_t column = m_selectedObjColumn;
            // The days form a ring: right from Sunday (8) gives Monday (2), left from Monday gives
            // Sunday. A column outside the range enters the ring at the same ends, so column 1
            // goes to 2 on right and to 8 on left.
            if (right)
                m_selectedObjColumn =
                    column >= LAST_DAY_COLUMN || column < FIRST_DAY_COLUMN ? FIRST_DAY_COLUMN : uint8_t(column + 1);
            else
                m_selectedObjColumn =
                    column <= FIRST_DAY_COLUMN || column > LAST_DAY_COLUMN ? LAST_DAY_COLUMN : uint8_t(column - 1);
            moved = true;
        } else {
            // The configuration handle lives in this branch alone, so it is released before the
            // signals below go out.
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfEnergy* energy = conf->energy(true);
            if (tab == SUB_ENERGY && m_selectedObjRow == 1) {
                const int unit = energy->energyUnit().value();
                energy->setEnergyUnit(NxConf::EnergyUnit(NxSetupRowStep::stepped(unit, 1, ENERGY_UNITS, !right)));
            } else if (tab == SUB_WINDOWS && m_selectedObjRow == 3) {
                const int hour = energy->timeWindowStartingHour(window);
                const int duration = energy->timeWindowDuration(window);
                if (!right) {
                    // Going back from hour 0 wraps to 23, where one hour is left before midnight.
                    // The duration is cut to 1 before the start moves, so that start plus duration
                    // does not pass 24 even between the two calls. Other steps to the left give
                    // the window more room and keep its duration.
                    if (hour == 0) {
                        energy->setTimeWindowDuration(window, 1);
                        energy->setTimeWindowStartingHour(window, 23);
                    } else {
                        energy->setTimeWindowStartingHour(window, uint8_t(hour - 1));
                    }
                } else if (hour >= 23) {
                    energy->setTimeWindowStartingHour(window, 0);
                } else {
                    // The window never runs past midnight.
                    if (duration == 24 - hour)
                        energy->setTimeWindowDuration(window, uint8_t(duration - 1));
                    energy->setTimeWindowStartingHour(window, uint8_t(hour + 1));
                }
            } else if (tab == SUB_WINDOWS && m_selectedObjRow == 4) {
                const int hour = energy->timeWindowStartingHour(window);
                const int duration = energy->timeWindowDuration(window);
                // The longest duration depends on the start: from 20 it is 4 hours. Right then
                // counts 3, 4, 1 and left counts 2, 1, 4, so the value stays between 1 and the
                // hours left in the day.
                const int longest = 24 - hour;
                const int next =
                    right ? (duration >= longest ? 1 : duration + 1) : (duration <= 1 ? longest : duration - 1);
                energy->setTimeWindowDuration(window, uint8_t(next));
            }
        }
        // Set for a moved day or pop-up cursor; a changed unit, hour or duration does not move the
        // selection.
        if (moved)
            emit newObjectSelected(0, 0);
        if (right)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    }
    // Back abandons the edition: Enter is what writes the pop-up value to the settings, so here it
    // is dropped. The mode is cleared before the last two signals, so a slot they call directly
    // finds edition ended. Outside edition the key leaves the page.
    case NxKeyboard::KEY_BACK:
        if (m_editionMode) {
            emit backKeySelected(false, false);
            m_editionMode = false;
            emit newMenuButtons();
            emit editionModeSelected(false, false);
        } else {
            leavePageOnBack(key);
        }
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        energyEnter(tab, window);
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
        if (m_editionMode || m_contextMgr == nullptr)
            return;
        // Each key works on the other tab: key 1 leads from the windows to the energy tab, key 2
        // the other way. The key of the tab already open does nothing.
        if ((key == NxKeyboard::KEY_MENU_1 && tab == SUB_WINDOWS) ||
            (key == NxKeyboard::KEY_MENU_2 && tab == SUB_ENERGY))
            showPage(CONFIG_SUBMODE_ENERGY, tab == SUB_WINDOWS ? SUB_ENERGY : SUB_WINDOWS);
        return;
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
        if (m_editionMode)
            return;
        // The sub-page is the window number, so this one step changes the window that later keys
        // and touches act on. The highlight set on press is taken back afterwards.
        m_subPage = NxSetupRowStep::steppedRow(m_subPage, 1, WINDOW_COUNT, key == NxKeyboard::KEY_MENU_3);
        emit newSubPage();
        highlight(key == NxKeyboard::KEY_MENU_3 ? 2 : 3, false);
        return;
    case NxKeyboard::KEY_MENU_7:
        if (!m_editionMode)
            return;
        m_popUpValue->updateStringWithDeleteCurrent();
        emit newPopupValue();
        highlight(BUTTON_DELETE, false);
        return;
    case NxKeyboard::KEY_MENU_8:
        if (!m_editionMode)
            return;
        m_popUpValue->updateStringWithBackspace();
        emit newPopupValue();
        highlight(BUTTON_BACKSPACE, false);
        emit newObjectSelected(0, 0);
        return;
    default:
        return;
    }
}

// Enter has two kinds of rows. The window switch and the days toggle at once; tariffs and currency
// use the pop-up, where the first Enter loads the stored value and the second writes the edited
// one back, told apart by m_editionMode.
void NxContextConfiguration::energyEnter(uint8_t tab, uint8_t window)
{
    const uint8_t row = m_selectedObjRow;
    bool editor = false;
    {
        // The handle is confined to this block; the signals follow after it, when slots can read
        // the settings again.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfEnergy* energy = conf->energy(true);
        if (tab == SUB_WINDOWS && row == 1) {
            energy->setTimeWindowEnabled(window, !energy->timeWindowEnabled(window));
        } else if (tab == SUB_WINDOWS && row == 2) {
            toggleWindowDay(energy, window, m_selectedObjColumn);
        } else if ((tab == SUB_WINDOWS && row == 5) || (tab == SUB_ENERGY && row == 3)) {
            // Base tariff and window tariff share one editor, with the same decimals and limits;
            // this flag picks which of the two is read and written.
            const bool base = tab == SUB_ENERGY;
            if (!m_editionMode) {
                m_popUpValue->setFloat(tariffUnits(base ? energy->baseTariff() : energy->timeWindowTariff(window)),
                                       TARIFF_DECIMALS, 0, TARIFF_MAXIMUM, QString());
            } else {
                // The pop-up returns the same integer units it was given: a tariff of 0.1234 was
                // opened as 1234, and 1234 divided by 10000 is stored as 0.1234 again.
                const double tariff = double(m_popUpValue->getFloat()) / TARIFF_SCALE;
                if (base)
                    energy->setBaseTariff(tariff);
                else
                    energy->setTimeWindowTariff(window, tariff);
            }
            editor = true;
        } else if (tab == SUB_ENERGY && row == 2) {
            if (!m_editionMode) {
                m_popUpValue->setStringCurrency(energy->currency(), CURRENCY_LENGTH);
                m_popUpValue->setSelectedMenu(CURRENCY_MENU);
            } else {
                const QString text = m_popUpValue->getString();
                // An empty entry is not stored: the default sign takes its place, so confirming a
                // cleared field still leaves a currency.
                energy->setCurrency(text.isEmpty() ? tc_c_defaultCurrency : text);
            }
            editor = true;
        }
    }
    // Rows that toggled a setting, and rows with no function, end here without touching the
    // edition mode.
    if (!editor)
        return;
    // Flipped after the branches above, as they read the old mode to decide between loading and
    // storing. Flipped earlier, the first Enter would store whatever the pop-up last held.
    m_editionMode = !m_editionMode;
    emit newMenuButtons();
    emit editionModeSelected(m_editionMode, false);
    if (m_editionMode)
        emit newPopupValue();
}

// Turns a day column into the matching setter, 2 for Monday up to 8 for Sunday; other columns
// change nothing. The section pointer belongs to the caller, which must keep its configuration
// handle alive during the call.
void NxContextConfiguration::toggleWindowDay(NxConf::NxConfEnergy* energy, uint8_t window, uint8_t column)
{
    switch (column) {
    case 2:
        energy->setTimeWindowMonday(window, !energy->timeWindowMonday(window));
        break;
    case 3:
        energy->setTimeWindowTuesday(window, !energy->timeWindowTuesday(window));
        break;
    case 4:
        energy->setTimeWindowWednesday(window, !energy->timeWindowWednesday(window));
        break;
    case 5:
        energy->setTimeWindowThursday(window, !energy->timeWindowThursday(window));
        break;
    case 6:
        energy->setTimeWindowFriday(window, !energy->timeWindowFriday(window));
        break;
    case 7:
        energy->setTimeWindowSaturday(window, !energy->timeWindowSaturday(window));
        break;
    case 8:
        energy->setTimeWindowSunday(window, !energy->timeWindowSunday(window));
        break;
    default:
        break;
    }
}

// A touch on another row just selects it; acting takes a further touch on the row then selected.
// During edition touches are ignored, so the row being edited cannot change under the open pop-up.
void NxContextConfiguration::manageObjectPressedEnergy(uint8_t row, uint8_t column)
{
    if (m_editionMode)
        return;
    const uint8_t tab = currentSubMenu();
    if (row != m_selectedObjRow) {
        m_selectedObjRow = row;
        // A touch on the day row left of the days lands on Monday, as column 1 has no day to
        // select.
        m_selectedObjColumn = row == 2 && column < FIRST_DAY_COLUMN ? FIRST_DAY_COLUMN : column;
        emit newObjectSelected(0, 0);
        return;
    }
    if (tab != SUB_WINDOWS)
        return;
    const auto window = uint8_t(m_subPage >= 1 && m_subPage <= WINDOW_COUNT ? m_subPage - 1 : 0);
    if (row == 1 && column == 2) {
        m_selectedObjColumn = 2;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfEnergy* energy = conf->energy(true);
            energy->setTimeWindowEnabled(window, !energy->timeWindowEnabled(window));
        }
        return;
    }
    // The selected day toggles; another day is first selected by the branch below and toggles with
    // the next touch.
    if (row == 2 && column == m_selectedObjColumn) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        toggleWindowDay(conf->energy(true), window, column);
        return;
    }
    if (column != 1) {
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
    }
}

// ---- motor ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMotor()
{
    return NxView::NxDisp::DISPLAY_CONF_MOTOR;
}

// Reports the press alone; the settings change on release. The variator and frequency buttons
// light up under the same condition under which manageKeyReleasedMotor accepts them: no open
// editor and no configuration lock.
void NxContextConfiguration::manageKeyPressedMotor(NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(true, false);
        return;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(true, false);
        return;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(true, false);
        return;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(true, false);
        return;
    case NxKeyboard::KEY_BACK:
        emit backKeySelected(true, false);
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(true, false);
        return;
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_7:
    case NxKeyboard::KEY_MENU_8:
        if (!m_editionMode && !m_configurationLocked)
            highlight(key == NxKeyboard::KEY_MENU_4   ? BUTTON_VARIATOR
                      : key == NxKeyboard::KEY_MENU_7 ? BUTTON_50HZ
                                                      : BUTTON_60HZ,
                      true);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedMotor(NxKey key)
{
    // The settings are read and written in one locked pass; the signals go out after it, as
    // the screens' slots read the settings again.
    enum Emit : unsigned {
        EMIT_SELECTED = 1,
        EMIT_POPUP = 2,
        EMIT_EDITION = 4,
        EMIT_WARNINGS = 8,
    };
    unsigned toEmit = 0;
    int highlightButton = -1;
    bool highlightOn = false;
    int clearButton = -1;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMotor* motor = conf->motor(true);
        // Row 6 is the variator frequency, which can be reached just while the variator is on. The
        // value is taken before the key is handled, so it describes the state before a toggle.
        const uint8_t lastRow = motor->getVariator() ? 6 : 5;
        // Runs after each change of the speed or the supply frequency, and must follow the setter,
        // as it tests the values already stored in the section.
        const auto checkSpeed = [this, motor, &toEmit] {
            if (motor->checkRPMValue())
                removeWarning(WARNING_INVALID_RPM);
            else
                addWarning(WARNING_INVALID_RPM);
            toEmit |= EMIT_WARNINGS;
        };
        switch (key) {
        case NxKeyboard::KEY_UP:
        case NxKeyboard::KEY_DOWN:
            if (m_editionMode) {
                if (key == NxKeyboard::KEY_UP)
                    m_popUpValue->increase();
                else
                    m_popUpValue->decrease();
                toEmit |= EMIT_POPUP;
            } else {
                m_selectedObjRow = NxSetupRowStep::steppedRow(m_selectedObjRow, 1, lastRow, key == NxKeyboard::KEY_UP);
                toEmit |= EMIT_SELECTED;
            }
            break;
        case NxKeyboard::KEY_LEFT:
        case NxKeyboard::KEY_RIGHT:
            if (!m_editionMode)
                return;
            if (key == NxKeyboard::KEY_RIGHT)
                m_popUpValue->selectNext();
            else
                m_popUpValue->selectPrevious();
            toEmit |= EMIT_SELECTED | EMIT_POPUP;
            break;
        case NxKeyboard::KEY_ENTER: {
            const uint8_t row = m_selectedObjRow;
            // Rows 1 to 5, and 6 with the variator on, get past this test, so the default branches
            // of the two switches below stand for row 6.
            if (row < 1 || row > lastRow)
                return;
            // Float limits count units of the last decimal: current 1 to 99999 is 0.1 to 9999.9 A,
            // power 12 to 99999 is 0.12 to 999.99 kW, cos phi 60 to 100 is 0.60 to 1.00, and the
            // variator 150 to 900 is 15.0 to 90.0 Hz. Voltage and speed are whole numbers; the
            // upper speed limit comes from the motor section.
            if (!m_editionMode) {
                switch (row) {
                case 1:
                    m_popUpValue->setNumber(motor->getVoltage(), 50, 1000, QStringLiteral("V"));
                    break;
                case 2:
                    m_popUpValue->setFloat(truncatedUnits(motor->getCurrent(), 1), 1, 1, 99999, QStringLiteral("A"));
                    break;
                case 3:
                    m_popUpValue->setFloat(truncatedUnits(motor->getPower(), 2), 2, 12, 99999, QStringLiteral("kW"));
                    break;
                case 4:
                    m_popUpValue->setFloat(truncatedUnits(motor->getCosphi(), 2), 2, 60, 100, QString());
                    break;
                case 5:
                    m_popUpValue->setNumber(motor->getRpm(), 400, motor->maxRPMallowed(), QStringLiteral("RPM"));
                    break;
                default:
                    m_popUpValue->setFloat(truncatedUnits(motor->getVariatorFrequency(), 1), 1, 150, 900,
                                           QStringLiteral("Hz"));
                    break;
                }
                m_editionMode = true;
                toEmit |= EMIT_EDITION | EMIT_POPUP;
                break;
            }
            m_editionMode = false;
            // Must come before the switch: a speed warning added there by checkSpeed would
            // otherwise be wiped at once.
            m_warnings.clear();
            toEmit |= EMIT_EDITION | EMIT_WARNINGS;
            switch (row) {
            case 1:
                // Limited before the cast, which would otherwise wrap: 65536 would be stored as 0.
                motor->setVoltage(static_cast<uint16_t>(std::min(m_popUpValue->getNumber(), 65535u)));
                break;
            case 2:
                // 53 becomes 5.3, rounded to the nearest float. truncatedUnits reads that float by
                // its shortest decimal form, so the editor opens with 53 again.
                motor->setCurrent(float(double(m_popUpValue->getFloat()) / 10.0));
                break;
            case 3:
                motor->setPower(float(double(m_popUpValue->getFloat()) / 100.0));
                break;
            case 4:
                motor->setCosphi(float(double(m_popUpValue->getFloat()) / 100.0));
                break;
            case 5:
                motor->setRpm(static_cast<uint16_t>(std::min(m_popUpValue->getNumber(), 65535u)));
                checkSpeed();
                break;
            default:
                motor->setVariatorFrequency(float(double(m_popUpValue->getFloat()) / 10.0));
                break;
            }
            break;
        }
        // Handled after the block, because leaving the edition or the page sends signals and those
        // wait until the configuration handle is released.
        case NxKeyboard::KEY_BACK:
            break;
        case NxKeyboard::KEY_MENU_4:
            if (m_editionMode || m_configurationLocked)
                return;
            motor->setVariator(!motor->getVariator());
            highlightButton = BUTTON_VARIATOR;
            highlightOn = motor->getVariator();
            // With the variator switched off its frequency row is gone, so a selection there moves
            // up to the speed on row 5.
            if (m_selectedObjRow == 6 && !motor->getVariator()) {
                m_selectedObjRow = 5;
                toEmit |= EMIT_SELECTED;
            }
            break;
        case NxKeyboard::KEY_MENU_7:
        case NxKeyboard::KEY_MENU_8:
            if (m_editionMode || m_configurationLocked)
                return;
            motor->setFrequency(key == NxKeyboard::KEY_MENU_7 ? NxConf::NOMINAL_FREQ_50HZ : NxConf::NOMINAL_FREQ_60HZ);
            highlightButton = key == NxKeyboard::KEY_MENU_7 ? BUTTON_50HZ : BUTTON_60HZ;
            highlightOn = true;
            // The two frequency buttons exclude each other: choosing 50 Hz lights one and clears
            // the other. The speed is then tested again under the new frequency.
            clearButton = key == NxKeyboard::KEY_MENU_7 ? BUTTON_60HZ : BUTTON_50HZ;
            checkSpeed();
            break;
        default:
            return;
        }
    }

    if (key == NxKeyboard::KEY_BACK) {
        if (m_editionMode) {
            emit backKeySelected(false, false);
            m_editionMode = false;
            emit newMenuButtons();
            emit editionModeSelected(false, false);
        } else {
            leavePageOnBack(key);
        }
        return;
    }
    if (highlightButton >= 0)
        highlight(uint8_t(highlightButton), highlightOn);
    if (clearButton >= 0)
        highlight(uint8_t(clearButton), false);
    // The edition signal precedes the pop-up value, the same order as in energyEnter: the editor
    // is announced first and then filled.
    if (toEmit & EMIT_EDITION) {
        emit newMenuButtons();
        emit editionModeSelected(m_editionMode, false);
    }
    if (toEmit & EMIT_POPUP)
        emit newPopupValue();
    if (toEmit & EMIT_SELECTED)
        emit newObjectSelected(0, 0);
    if (toEmit & EMIT_WARNINGS)
        emit newWarnings();
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(false, false);
        break;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(false, false);
        break;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(false, false);
        break;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(false, false);
        break;
    default:
        break;
    }
}

// A touch moves the selection and nothing more; editors are opened and confirmed with Enter. A
// touch during edition is ignored, so the value being edited stays tied to its row.
void NxContextConfiguration::manageObjectPressedMotor(uint8_t row, uint8_t column)
{
    if (m_editionMode || row == m_selectedObjRow)
        return;
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(0, 0);
}

} // namespace NxCtx
