// The General page (set-up menus, configuration lock, user profiles), the About, Language and
// Update pages of the configuration context.

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxhostpath.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

// Sub-menu numbers equal the zero-based number of the soft key that opens each tab, which explains
// the gaps: soft key 5 opens tab 4 and soft key 8 opens tab 7. openGeneralTab depends on this
// match.
constexpr uint8_t TAB_MEASUREMENT_MENU = 0;
constexpr uint8_t TAB_SYSTEM_MENU = 1;
constexpr uint8_t TAB_LOCK = 4;
constexpr uint8_t TAB_PROFILES = 7;
constexpr uint8_t BUTTON_RESET = 6;
// The languages are laid out in a grid filled row by row. Index 10 stands in row 2, column 3,
// since 10 / 8 + 1 is 2 and 10 % 8 + 1 is 3.
constexpr int LANGUAGES_PER_ROW = 8;
// The boot loader's variable tool; the recovery system installs the package at the next start.
constexpr const char* BOOT_ENVIRONMENT_TOOL = "/usr/sbin/fw_setenv";
constexpr int BOOT_ENVIRONMENT_TIMEOUT_MS = 5000;

// Rows of the menus' columns: the first menu 5 and 5, the second 3 and 4.
uint8_t menuRows(uint8_t tab, uint8_t column)
{
    // Callers pass one of the two menu tabs, so whatever is not the system menu counts as the
    // measurement menu.
    if (tab == TAB_SYSTEM_MENU)
        return column == 1 ? 3 : 4;
    return 5;
}

bool countingOrRecordingOrProfile()
{
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

} // namespace

// ---- General ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdGeneral()
{
    // The two menu tabs share the general display; lock and profiles have displays of their own.
    switch (currentSubMenu()) {
    case TAB_LOCK:
        return NxView::NxDisp::DISPLAY_CONF_SYSTEM;
    case TAB_PROFILES:
        return NxView::NxDisp::DISPLAY_CONF_PROFILE;
    default:
        return NxView::NxDisp::DISPLAY_CONF_GENERAL;
    }
}

QVector<short> NxContextConfiguration::checkWarningsGeneral()
{
    m_warnings.clear();
    return m_warnings;
}

// Lights buttons and arms or disarms a profile reset; opening tabs and entries is left to
// manageKeyReleasedGeneral. Enter also clears the warnings before its release can open another
// page.
void NxContextConfiguration::manageKeyPressedGeneral(NxKey key)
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
        m_warnings.clear();
        emit newWarnings();
        emit enterKeySelected(true, false);
        return;
    default:
        break;
    }
    if (key == NxKeyboard::KEY_MENU_7) {
        // Profiles are numbered from 0 and rows from 1, so profile 0 is found on row 1.
        const uint8_t currentRow =
            uint8_t(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(false)->currentProfile() + 1);
        // A reset can be armed for a user other than the current one. A second press disarms it;
        // nothing is reset until Enter reaches enterProfileTab with the flag still set.
        if (!m_editionMode && tab == TAB_PROFILES && m_selectedObjRow != currentRow) {
            m_deleteSelected = !m_deleteSelected;
            highlight(BUTTON_RESET, m_deleteSelected);
        }
        return;
    }
    const uint8_t button = uint8_t(key - NxKeyboard::KEY_MENU_1);
    if (m_editionMode) {
        // In edition the soft keys no longer open tabs: keys 1 to 5 belong to the on-screen
        // keyboard and key 8, on the lock tab, proposes a password.
        if (button <= 4)
            highlight(button, true);
        else if (key == NxKeyboard::KEY_MENU_8 && tab == TAB_LOCK)
            highlight(7, true);
        return;
    }
    // Soft keys 1, 2, 5 and 8 open the tab of the same number as their button.
    if ((button == TAB_MEASUREMENT_MENU || button == TAB_SYSTEM_MENU || button == TAB_LOCK || button == TAB_PROFILES) &&
        tab != button) {
        // The lit button already moves to the new tab while the key is held; the page itself
        // follows on release.
        highlight(tab, false);
        highlight(button, true);
    }
}

// Takes back an armed reset together with its button and the screen's notice. With nothing armed
// it returns early, so callers can use it on each key without sending needless signals.
void NxContextConfiguration::cancelProfileReset()
{
    if (!m_deleteSelected)
        return;
    m_deleteSelected = false;
    emit deleteRequested(false);
    highlight(BUTTON_RESET, false);
}

// Carries out the key: first the reset is disarmed where needed, then arrows, Back and Enter are
// served, and what is left are soft keys, whose meaning depends on the edition mode.
void NxContextConfiguration::manageKeyReleasedGeneral(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    // Soft key 7 sets the flag and Enter uses it up. Any other key drops it, so an armed reset
    // cannot follow the selection from one user to the next.
    if (key != NxKeyboard::KEY_MENU_7 && key != NxKeyboard::KEY_ENTER)
        cancelProfileReset();

    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (!m_editionMode) {
            bool moved = true;
            if (tab == TAB_MEASUREMENT_MENU || tab == TAB_SYSTEM_MENU) {
                // The selection wraps within its own column: in the first column of the system
                // menu, Up from row 1 goes to row 3 and Down from row 3 to row 1.
                const uint8_t rows = menuRows(tab, m_selectedColumn);
                if (up)
                    m_selectedRow = m_selectedRow <= 1 ? rows : uint8_t(m_selectedRow - 1);
                else
                    m_selectedRow = m_selectedRow >= rows ? 1 : uint8_t(m_selectedRow + 1);
            } else if (tab == TAB_PROFILES) {
                if (up)
                    m_selectedObjRow = m_selectedObjRow <= 1 ? 3 : uint8_t(m_selectedObjRow - 1);
                else
                    m_selectedObjRow = m_selectedObjRow >= 3 ? 1 : uint8_t(m_selectedObjRow + 1);
                // Which row is selected decides whether the reset key works, so the buttons are
                // refreshed with each move.
                emit newMenuButtons();
            } else if (tab != TAB_LOCK) {
                moved = false;
            }
            if (moved)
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
        const bool left = key == NxKeyboard::KEY_LEFT;
        if (tab == TAB_MEASUREMENT_MENU || tab == TAB_SYSTEM_MENU) {
            if (left && m_selectedColumn == 2) {
                m_selectedColumn = 1;
                // The second column of the system menu has four rows and the first has three, so
                // going left from row 4 lands on row 3. Going right needs no such limit, as the
                // second column is never the shorter one.
                if (tab == TAB_SYSTEM_MENU && m_selectedRow > menuRows(tab, 1))
                    m_selectedRow = menuRows(tab, 1);
            } else if (!left && m_selectedColumn == 1) {
                m_selectedColumn = 2;
            }
        } else if (tab == TAB_PROFILES) {
            if (m_editionMode) {
                if (m_popUpValue != nullptr) {
                    if (left)
                        m_popUpValue->selectPrevious();
                    else
                        m_popUpValue->selectNext();
                    emit newPopupValue();
                }
            } else {
                // Column 1 chooses the user and column 2 opens the editor; enterProfileTab acts on
                // this column.
                m_selectedObjColumn = left ? 1 : 2;
                emit newMenuButtons();
            }
        }
        emit newObjectSelected(0, 0);
        if (left)
            emit leftKeySelected(false, false);
        else
            emit rightKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        // Ends the edition without confirming it. The mode is cleared before the signals go out,
        // and the pop-up selection last, once the screen has been told.
        if (m_editionMode) {
            m_editionMode = false;
            emit backKeySelected(false, false);
            emit editionModeSelected(false, false);
            emit newMenuButtons();
            clearPopupSelection();
        }
        return;
    case NxKeyboard::KEY_ENTER:
        if (tab == TAB_MEASUREMENT_MENU || tab == TAB_SYSTEM_MENU) {
            openGeneralEntry(tab);
        } else if (tab == TAB_LOCK) {
            // The same key opens the password entry and confirms it. On confirming, the second
            // argument of the signal is true, where Back sends false; this is the difference
            // between an accepted entry and an abandoned one.
            m_editionMode = !m_editionMode;
            if (m_editionMode) {
                emit editionModeSelected(true, false);
            } else {
                emit editionModeSelected(false, true);
                clearPopupSelection();
            }
            emit newMenuButtons();
        } else if (tab == TAB_PROFILES) {
            enterProfileTab();
        }
        emit enterKeySelected(false, false);
        return;
    default:
        break;
    }

    // Soft keys.
    if (m_editionMode) {
        // Lock and profiles are the tabs with an editor; on the others soft keys have nothing to
        // act on in edition.
        if (tab != TAB_LOCK && tab != TAB_PROFILES)
            return;
        if (key >= NxKeyboard::KEY_MENU_1 && key <= NxKeyboard::KEY_MENU_5) {
            if (tab == TAB_LOCK && (key == NxKeyboard::KEY_MENU_4 || key == NxKeyboard::KEY_MENU_5))
                highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
            // The key itself is passed on to the on-screen keyboard. The buttons are redrawn
            // afterwards for those keys that may have changed its layout: 1 to 3 on the lock tab,
            // 1 to 5 on the profile tab.
            emit signalPhysicalKeyboardSoftKey(key);
            if (tab == TAB_PROFILES || key <= NxKeyboard::KEY_MENU_3)
                emit newMenuButtons();
        } else if (key == NxKeyboard::KEY_MENU_8 && tab == TAB_LOCK) {
            // A fresh relay settings object draws a new random device password.
            const NxConf::NxConfHrx proposal;
            emit signalSetTextInKeyboardEditLine(proposal.devicePassword());
            highlight(7, false);
        }
        return;
    }
    switch (key) {
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_5:
    case NxKeyboard::KEY_MENU_8:
        openGeneralTab(uint8_t(key - NxKeyboard::KEY_MENU_1));
        break;
    case NxKeyboard::KEY_MENU_7:
        // The flag was already switched on press; here the screen learns its new state.
        if (tab == TAB_PROFILES)
            emit deleteRequested(m_deleteSelected);
        // Lit only while held: the armed reset shows on the delete button.
        highlight(BUTTON_RESET, false);
        break;
    default:
        break;
    }
}

// Places the selection and then shows the tab. The selection has to be set first, since it would
// otherwise still hold the position of the tab being left.
void NxContextConfiguration::openGeneralTab(uint8_t target)
{
    const uint8_t tab = currentSubMenu();
    // The profile tab starts on the current user's row. Unlike the others it is not skipped when
    // already open, so its key brings the selection back to the current user.
    if (target == TAB_PROFILES) {
        m_selectedObjColumn = 1;
        m_selectedObjRow =
            uint8_t(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(false)->currentProfile() + 1);
    } else {
        // Pressing the key of the open tab keeps the selection; without this return it would jump
        // back to the first entry.
        if (tab == target)
            return;
        m_selectedColumn = 1;
        m_selectedRow = 1;
        if (target == TAB_LOCK) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
        }
    }
    showPage(CONFIG_SUBMODE_GENERAL, target);
}

// Enter on a user row does one of three things: an armed reset comes first, otherwise column 1
// makes the user current and column 2 switches the editor on or off. Rows outside 1 to 3 are
// ignored, so the profile number stays within 0 to 2.
void NxContextConfiguration::enterProfileTab()
{
    const uint8_t row = m_selectedObjRow;
    if (row < 1 || row > 3)
        return;
    const auto id = NxConf::NxProfileId(row - 1);
    if (m_deleteSelected) {
        emit enterKeySelected(false, false);
        // Disarmed before the reset is tried, so that a failed attempt does not stay armed for the
        // next Enter.
        m_deleteSelected = false;
        highlight(BUTTON_RESET, false);
        emit deleteRequested(false);
        // Without a context manager or profile context the result is -1, which takes the same path
        // as a failed reset.
        NxContextProfile* profiles = m_contextMgr != nullptr ? m_contextMgr->contextProfile() : nullptr;
        const int result = profiles != nullptr ? profiles->resetUserProfile(id) : -1;
        // The name goes back to its default just when the reset itself succeeded, so a user whose
        // reset failed keeps the name. The configuration is fetched after the reset has returned,
        // not held during it.
        if (result == 0)
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(true)->resetProfileName(id);
        else
            NX_WARN(m_logger, "user {} not reset ({})", int(id) + 1, result);
        return;
    }
    if (m_selectedObjColumn == 1) {
        // State machines first, then the configuration.
        if (countingOrRecordingOrProfile())
            return;
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(true)->setCurrentProfile(id);
    } else if (m_selectedObjColumn == 2) {
        // One Enter opens the editor and the next closes it; the signal carries the new mode.
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
    }
}

// Opens the page behind the selected menu entry. Sub-page and selected row and column are fields
// shared by the pages, so entries set those they need before showPage; set later, the page would
// open at a position left over from another one.
void NxContextConfiguration::openGeneralEntry(uint8_t tab)
{
    const uint8_t column = m_selectedColumn;
    const uint8_t row = m_selectedRow;
    if (tab == TAB_MEASUREMENT_MENU) {
        if (column == 1) {
            switch (row) {
            case 1:
                m_subPage = 1;
                m_selectedObjColumn = 1;
                m_selectedObjRow = 1;
                m_trendConfigurationId = 1;
                showPage(CONFIG_SUBMODE_TREND, 0);
                return;
            case 2:
                m_selectedObjRow = 1;
                showPage(CONFIG_SUBMODE_TRANSIENT, 1);
                return;
            case 3:
                m_selectedObjRow = 1;
                showPage(CONFIG_SUBMODE_INRUSH, 0);
                return;
            case 4:
                showPage(CONFIG_SUBMODE_HOOK_UP, 0);
                return;
            case 5: {
                m_subPage = 1;
                // 1 selects the first cell and 0 none, so a page whose parameters cannot be
                // written opens without a selection.
                const uint8_t writable = isAcqParameterWritable() ? 1 : 0;
                m_selectedObjColumn = writable;
                m_selectedObjRow = writable;
                showPage(CONFIG_SUBMODE_CALCULATION, 0);
                return;
            }
            default:
                return;
            }
        }
        switch (row) {
        case 1:
            m_subPage = 1;
            m_selectedObjColumn = 2;
            m_selectedObjRow = nextSelectedObjRowAlarm(2, 0, 16);
            showPage(CONFIG_SUBMODE_ALARM, 0);
            return;
        case 2:
            // The files are scanned before the page opens, so that it finds a fresh list; the
            // profile it shows is announced once the page is there.
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->scanMonitorConfigFiles(true);
            m_selectedObjRow = 1;
            showPage(CONFIG_SUBMODE_MONITORING, 0);
            tellMonitorProfileShown();
            return;
        case 3:
            m_subPage = 1;
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            showPage(CONFIG_SUBMODE_ENERGY, 0);
            return;
        case 4: {
            m_subPage = 1;
            // Same rule as for the calculation page: position 1 when the ratios can be changed, 0
            // when they cannot.
            const uint8_t editable = isEditableSensorsRatios() ? 1 : 0;
            m_selectedObjColumn = editable;
            m_selectedObjRow = editable;
            showPage(CONFIG_SUBMODE_SENSORS_RATIOS, 0);
            return;
        }
        case 5:
            showPage(CONFIG_SUBMODE_MOTOR, 0);
            return;
        default:
            return;
        }
    }
    if (column == 1) {
        switch (row) {
        case 1: {
            // The page opens on the language in use: index 10 gives column 3, row 2. A negative
            // index, meaning no known language, gives the first cell.
            const short index = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->language(false)->languageIndex();
            m_selectedObjColumn = index < 0 ? 1 : uint8_t(index % LANGUAGES_PER_ROW + 1);
            m_selectedObjRow = index < 0 ? 1 : uint8_t(index / LANGUAGES_PER_ROW + 1);
            showPage(CONFIG_SUBMODE_LANGUAGE, 0);
            return;
        }
        case 2: {
            // While counting or recording runs, the page opens on row 4 instead of row 1.
            const bool busy = Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingInProgress();
            m_subPage = 1;
            m_selectedObjColumn = 1;
            m_selectedObjRow = busy ? 4 : 1;
            showPage(CONFIG_SUBMODE_DATE_TIME, 0);
            return;
        }
        case 3:
            m_subPage = 1;
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            showPage(CONFIG_SUBMODE_DISPLAY, 2);
            return;
        default:
            return;
        }
    }
    switch (row) {
    case 1:
        // The flag also serves the profile reset, so it is cleared here: a state armed elsewhere
        // must not appear on the memory page as a chosen deletion. Row 0 means that nothing is
        // selected yet.
        m_deleteSelected = false;
        m_transferFlipFlop = false;
        m_selectedObjRow = 0;
        showPage(CONFIG_SUBMODE_MEMORY, 0);
        return;
    case 2: {
        const bool station = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->wifi(false)->enable();
        m_subPage = 1;
        // The answer is used as a position: 1 selects the first cell, 0 none.
        const uint8_t editable = isEditableNetwork(1);
        m_selectedObjColumn = editable;
        m_selectedObjRow = editable;
        m_stopInterfaceRequest = false;
        // The first tab shown depends on the Wi-Fi setting read above: sub-menu 2 when it is
        // enabled, otherwise sub-menu 0.
        showPage(CONFIG_SUBMODE_NETWORK, station ? 2 : 0);
        return;
    }
    case 3:
        showPage(CONFIG_SUBMODE_UPDATE, 0);
        return;
    case 4:
        showPage(CONFIG_SUBMODE_ABOUT, 0);
        return;
    default:
        return;
    }
}

// A first touch selects, a second touch on the same entry acts like a released Enter, so keys and
// touch run through the same code.
void NxContextConfiguration::manageObjectPressedGeneral(uint8_t row, uint8_t column)
{
    const uint8_t tab = currentSubMenu();
    if (tab == TAB_MEASUREMENT_MENU || tab == TAB_SYSTEM_MENU) {
        if (row == m_selectedRow && column == m_selectedColumn) {
            manageKeyReleasedGeneral(NxKeyboard::KEY_ENTER);
            return;
        }
        // Cells the column does not have are refused, such as row 4 in the first column of the
        // system menu; openGeneralEntry has no page for them.
        if (column < 1 || column > 2 || row < 1 || row > menuRows(tab, column))
            return;
        m_selectedRow = row;
        m_selectedColumn = column;
        emit newObjectSelected(0, 0);
    } else if (tab == TAB_LOCK) {
        if (!m_editionMode) {
            m_warnings.clear();
            emit newWarnings();
        }
    } else if (tab == TAB_PROFILES) {
        // Must precede the Enter path below: with the reset still armed, a second touch on a user
        // would reset that user instead of choosing it.
        cancelProfileReset();
        // In column 1 a repeated touch makes the user current; in column 2 it just selects again,
        // and the editor is left to Enter.
        if (row == m_selectedObjRow && column == m_selectedObjColumn && column == 1) {
            manageKeyReleasedGeneral(NxKeyboard::KEY_ENTER);
            return;
        }
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
}

// The lock follows from the password alone: a non-empty one locks, an empty one unlocks. The motor
// page refuses its variator and frequency keys while the flag is set.
void NxContextConfiguration::passwordChangedSlot(QString const& password)
{
    m_configurationLocked = !password.isEmpty();
}

// ---- About ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdAbout()
{
    return NxView::NxDisp::DISPLAY_CONF_ABOUT;
}

QVector<short> NxContextConfiguration::checkWarningsAbout()
{
    m_warnings.clear();
    return m_warnings;
}

// Tabs 0 to 2 are there at all times; tab 3 depends on a next adjustment date being defined. Press
// and release both ask, so without a date soft key 4 neither lights up nor opens anything.
bool NxContextConfiguration::aboutTabExists(uint8_t tab) const
{
    if (tab < 3)
        return true;
    return tab == 3 && Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->about(false)->isNextAdjustmentDateDefined();
}

void NxContextConfiguration::manageKeyPressedAbout(NxKey key)
{
    if (key < NxKeyboard::KEY_MENU_1 || key > NxKeyboard::KEY_MENU_4)
        return;
    const auto tab = uint8_t(key - NxKeyboard::KEY_MENU_1);
    if (tab == currentSubMenu() || !aboutTabExists(tab))
        return;
    m_selectedObjColumn = 1;
    m_selectedObjRow = 1;
    // Lights the pressed tab's button and clears the others up to button 4, so one tab at a time
    // appears chosen.
    for (uint8_t button = 0; button <= 4; ++button)
        highlight(button, button == tab);
}

void NxContextConfiguration::manageKeyReleasedAbout(NxKey key)
{
    if (key == NxKeyboard::KEY_BACK) {
        if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        return;
    }
    if (key < NxKeyboard::KEY_MENU_1 || key > NxKeyboard::KEY_MENU_4)
        return;
    const auto tab = uint8_t(key - NxKeyboard::KEY_MENU_1);
    // The press does not change the current sub-menu, so the same test gives the same answer here
    // and each accepted press leads to a page.
    if (tab == currentSubMenu() || !aboutTabExists(tab))
        return;
    showPage(CONFIG_SUBMODE_ABOUT, tab);
}

// ---- Language ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdLanguage()
{
    return NxView::NxDisp::DISPLAY_CONF_LANGUAGE;
}

QVector<short> NxContextConfiguration::checkWarningsLanguage()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedLanguage(NxKey key)
{
    if (key == NxKeyboard::KEY_ENTER)
        emit enterKeySelected(true, false);
}

// Back leaves, Enter stores the selected language, and the arrows move through the grid. The
// configuration is needed for Enter and for the length of the list, so it is held for a short
// block and released before signals are sent.
void NxContextConfiguration::manageKeyReleasedLanguage(NxKey key)
{
    if (key == NxKeyboard::KEY_BACK) {
        if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        return;
    }
    int count = 0;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (key == NxKeyboard::KEY_ENTER) {
            const int index = (m_selectedObjColumn - 1) + LANGUAGES_PER_ROW * (m_selectedObjRow - 1);
            // A cell past the list names no language: storing it would leave the profile
            // pointing at none.
            if (m_selectedObjColumn >= 1 && m_selectedObjRow >= 1 &&
                index < conf->language(false)->languageList().size())
                conf->language(true)->setLanguage(short(index));
        } else {
            count = conf->language(false)->languageList().size();
        }
    }
    if (key == NxKeyboard::KEY_ENTER) {
        emit enterKeySelected(false, false);
        return;
    }
    // With no languages there is no cell to move to, and the row arithmetic below would give
    // negative positions.
    if (count <= 0)
        return;
    int r = m_selectedObjRow - 1;
    int c = m_selectedObjColumn - 1;
    // With 20 languages there are 2 full rows and a rest of 4, so zero-based row 2 ends at column
    // 3 and the rows above at column 7. With 16 the rest is 0 and no partial row exists.
    const int fullRows = count / LANGUAGES_PER_ROW;
    const int rest = count % LANGUAGES_PER_ROW;
    const auto lastColumn = [&](int row) { return row == fullRows ? rest - 1 : LANGUAGES_PER_ROW - 1; };
    switch (key) {
    case NxKeyboard::KEY_UP:
        if (r > 0)
            --r;
        else
            r = c < rest ? fullRows : fullRows - 1;
        break;
    case NxKeyboard::KEY_DOWN:
        // Moves down if a language stands there, else back to the top. With 20 languages, from row
        // 1 column 3 leads to index 19 and is allowed; column 5 would be index 21 and wraps to row
        // 0.
        r = c + LANGUAGES_PER_ROW * (r + 1) < count ? r + 1 : 0;
        break;
    case NxKeyboard::KEY_LEFT:
        // Left and right stay within the row and wrap at its own last column, so the partial last
        // row does not lead into empty cells.
        c = c > 0 ? c - 1 : lastColumn(r);
        break;
    case NxKeyboard::KEY_RIGHT:
        c = c < lastColumn(r) ? c + 1 : 0;
        break;
    default:
        return;
    }
    m_selectedObjRow = uint8_t(r + 1);
    m_selectedObjColumn = uint8_t(c + 1);
    emit newObjectSelected(0, 0);
}

// The touched position is taken as it comes; whether a language stands there is tested when Enter,
// or a second touch, applies it.
void NxContextConfiguration::manageObjectPressedLanguage(uint8_t row, uint8_t column)
{
    if (row == m_selectedObjRow && column == m_selectedObjColumn) {
        manageKeyReleasedLanguage(NxKeyboard::KEY_ENTER);
        return;
    }
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(0, 0);
}

// Brings the selection in line with a language changed elsewhere. It acts while the Language page
// is shown and the code is new; repeated notices leave a selection the user has moved in the
// meantime alone.
void NxContextConfiguration::languageChangedSlot(QString code, int index)
{
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode) || subMode != CONFIG_SUBMODE_LANGUAGE || code == m_currentLanguage)
        return;
    m_currentLanguage = code;
    m_selectedObjColumn = index < 0 ? 1 : uint8_t(index % LANGUAGES_PER_ROW + 1);
    m_selectedObjRow = index < 0 ? 1 : uint8_t(index / LANGUAGES_PER_ROW + 1);
}

// ---- Update ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdUpdate()
{
    return NxView::NxDisp::DISPLAY_CONF_UPDATE;
}

QVector<short> NxContextConfiguration::checkWarningsUpdate()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedUpdate(NxKey key)
{
    if (key == NxKeyboard::KEY_MENU_1)
        highlight(0, true);
}

// The update is a sequence: check that it is allowed, set the boot variable, then ask for the
// shutdown. Each step relies on the one before having returned, which is why the tool is waited
// for here.
void NxContextConfiguration::manageKeyReleasedUpdate(NxKey key)
{
    if (key == NxKeyboard::KEY_BACK) {
        if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        return;
    }
    if (key != NxKeyboard::KEY_MENU_1)
        return;
    highlight(0, false);
    // The check enters its reasons into m_warnings itself, so the signal is all that is needed to
    // show why the start was refused.
    if (!startUpdateIsAllowed(&m_warnings)) {
        emit newWarnings();
        return;
    }
    // No shell: the tool and its arguments as they are.
    QProcess tool;
    tool.start(NxPlatform::hostPath(QString::fromLatin1(BOOT_ENVIRONMENT_TOOL)),
               {QStringLiteral("need_recovery"), QStringLiteral("1")});
    // Blocks for at most five seconds. False covers a tool that could not be started as well as
    // one that ran too long; in the latter case the QProcess destructor ends it when this function
    // returns. The exit code is logged and does not change what follows.
    if (!tool.waitForFinished(BOOT_ENVIRONMENT_TIMEOUT_MS))
        NX_ERROR(m_logger, "boot environment not set: {}", tool.errorString().toStdString());
    else
        NX_INFO(m_logger, "recovery boot requested, {} answered {}", BOOT_ENVIRONMENT_TOOL, tool.exitCode());
    // The shutdown follows in any case: the core powers off on a released 'S'.
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    // The event is posted, not sent, so the keyboard manager handles it from the event loop after
    // this handler has returned. The queue takes ownership of the event, which is why it is
    // allocated and not deleted here.
    if (keyboard != nullptr)
        QCoreApplication::postEvent(keyboard,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QString(), false, 1));
}

void NxContextConfiguration::manageObjectPressedUpdate(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

// Both conditions are examined before the result is formed, so a missing package and a running
// recording are reported together. One active recording of the five kinds is enough to refuse.
bool NxContextConfiguration::startUpdateIsAllowed(QVector<short>* warnings)
{
    const bool noPackage = m_updatePackage == NxConf::UPDATE_NONE;
    if (noPackage)
        addWarning(warnings, WARNING_NO_UPDATE);
    const bool recording = getAlarmRecordingStatus() || getTransientRecordingStatus() || getTrendRecordingStatus() ||
                           getInrushRecordingStatus() || getMonitorRecordingStatus();
    if (recording)
        addWarning(warnings, WARNING_STOP_RECORDS_FOR_UPDATE);
    return !noPackage && !recording;
}

// Works as a slot and as a plain call. Called by the update section's signal, it reads the package
// from the sender; called directly, it asks the configuration, provided there is one. If neither
// applies, the last known state remains.
void NxContextConfiguration::updateAvailable()
{
    if (auto* update = qobject_cast<NxConf::NxConfUpdate*>(sender()))
        m_updatePackage = update->packageAvailable();
    else if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided())
        m_updatePackage = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->updating(false)->packageAvailable();
    // The package state is stored before this test, so it is current when the page is opened
    // later; just the warning and the buttons depend on the page being shown.
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    if (!currentPage(&subMode) || subMode != CONFIG_SUBMODE_UPDATE)
        return;
    // A package that has arrived removes the warning. One that has gone adds none here; the next
    // attempt to start the update does that.
    if (m_updatePackage != NxConf::UPDATE_NONE) {
        removeWarning(WARNING_NO_UPDATE);
        emit newWarnings();
    }
    emit newMenuButtons();
}

} // namespace NxCtx
