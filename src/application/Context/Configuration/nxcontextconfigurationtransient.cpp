// The inrush, transient and surge pages of the configuration context: the inrush trigger and
// quick start; the transient quick start and the current, voltage and surge triggers (channel
// sets, cycles kept before the trigger, per-channel thresholds). A running recording of the
// kind leaves only the page-changing soft keys.

#include "Common/nxlocator.h"
#include "Common/nxmodel.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxnavigationkeys.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"

#include <algorithm>

namespace NxCtx {

namespace NxTransientPages {

using NxKeyboard::NxKey;

constexpr uint8_t INRUSH_TRIGGER = 0;
constexpr uint8_t INRUSH_QUICK_START = 1;
// Both inrush pages number their rows 1 to 3. The transient pages below start at row 0, so row
// numbers cannot be carried from one kind to the other.
constexpr uint8_t INRUSH_ROWS = 3;
constexpr uint8_t INRUSH_NAME_ROW = 3;
constexpr uint8_t SUB_QUICK_START = 0;
constexpr uint8_t SUB_VOLTAGE = 1;
constexpr uint8_t SUB_SURGE = 2;
constexpr uint8_t SUB_CURRENT = 3;
constexpr uint8_t QUICK_START_LAST_ROW = 2;
constexpr uint8_t QUICK_START_NAME_ROW = 2;
// Serves both as the pop-up's upper bound and as the clamp when the number is stored as unsigned
// short, so it has to stay within 65535.
constexpr unsigned int COUNT_MAXIMUM = 1000;
// Numbers of the current, surge and voltage pages inside the monitoring sub-mode. They differ from
// SUB_CURRENT, SUB_SURGE and SUB_VOLTAGE and fit only showPage calls with
// CONFIG_SUBMODE_MONITORING.
constexpr uint8_t MONITOR_CURRENT = 4;
constexpr uint8_t MONITOR_SURGE = 5;
constexpr uint8_t MONITOR_VOLTAGE = 6;
constexpr unsigned char THRESHOLD_DIGITS = 4;
// Highest channel set that stepTransientSetting tries on the current page, and so also its number
// of tries.
constexpr int FILTER_HIGHEST = 8;

bool smallModel()
{
    // On the small model the handlers ignore KEY_MENU_5 as the way to the surge page.
    return NxContextDevice::GetModel() == MODEL_SMALL;
}

// Steps by one within a closed range and goes round at both ends: in 1 to 4, up from 4 gives 1 and
// down from 1 gives 4.
uint8_t cycled(int value, int lowest, int highest, bool up)
{
    // A value outside the range starts again at the lowest one, whatever the direction. So 4
    // cycles, kept from a setting that allowed them, become 1 at the next step when the limit is
    // now 3.
    if (value < lowest || value > highest)
        return uint8_t(lowest);
    if (up)
        return uint8_t(value >= highest ? lowest : value + 1);
    return uint8_t(value <= lowest ? highest : value - 1);
}

NxConf::NxTransientOrSurgeDisplay displayVariant(int variant)
{
    return NxConf::NxTransientOrSurgeDisplay(NxConf::TransientOrSurgeDisplay(variant));
}

} // namespace NxTransientPages

using NxKeyboard::NxKey;

// An empty list matches no key.
bool NxContextConfiguration::keyInList(NxKey key, std::initializer_list<NxKey> keys)
{
    for (NxKey k : keys)
        if (k == key)
            return true;
    return false;
}

// ---- inrush ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdInrush()
{
    // Any number other than the quick start shows the trigger page.
    return currentSubMenu() == NxTransientPages::INRUSH_QUICK_START ? NxView::NxDisp::DISPLAY_CONF_INRUSH_QUICK_START
                                                                    : NxView::NxDisp::DISPLAY_CONF_INRUSH;
}

QVector<short> NxContextConfiguration::checkWarningsInrush()
{
    // The list is shared by all pages; emptying it keeps another page's warnings off this one.
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::inrushKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    // While an inrush recording runs, only KEY_MENU_1 on the quick-start page gets through, for
    // press and release alike. It changes the page and touches no setting.
    if (getInrushRecordingStatus() &&
        !(key == NxKeyboard::KEY_MENU_1 && currentSubMenu() == NxTransientPages::INRUSH_QUICK_START))
        return;
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedInrush(key);
    else
        manageKeyReleasedInrush(key);
}

void NxContextConfiguration::manageKeyPressedInrush(NxKey key)
{
    // On the inrush pages a navigation key changes nothing when pressed: the row or value moves on
    // release. The transient pages differ and move the row on press.
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    const uint8_t subMenu = currentSubMenu();
    if (m_editionMode) {
        // While the name is edited, soft keys 2 to 5 belong to the name keyboard and only light
        // up. The button index is the distance from KEY_MENU_1, so KEY_MENU_4 lights button 3.
        if (subMenu == NxTransientPages::INRUSH_QUICK_START && m_selectedObjRow == NxTransientPages::INRUSH_NAME_ROW &&
            key >= NxKeyboard::KEY_MENU_2 && key <= NxKeyboard::KEY_MENU_5)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    }
    // Each page answers only the soft key of the other one, lighting the target's button and
    // dimming its own.
    if (key == NxKeyboard::KEY_MENU_1 && subMenu == NxTransientPages::INRUSH_QUICK_START) {
        highlight(0, true);
        highlight(1, false);
    } else if (key == NxKeyboard::KEY_MENU_2 && subMenu == NxTransientPages::INRUSH_TRIGGER) {
        highlight(1, true);
        highlight(0, false);
    }
}

void NxContextConfiguration::manageKeyReleasedInrush(NxKey key)
{
    const uint8_t subMenu = currentSubMenu();
    // Everything that is not the trigger page is treated as the quick start below.
    const bool trigger = subMenu == NxTransientPages::INRUSH_TRIGGER;
    const uint8_t row = m_selectedObjRow;
    // The rows holding a pop-up value.
    const bool valueRow = (trigger && row == 2) || (!trigger && row == 1);
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (m_editionMode) {
            // The name row has no pop-up value to step.
            if (!valueRow)
                return;
            stepPopUpValue(key == NxKeyboard::KEY_UP);
        } else {
            // Both inrush pages visit every row, the number of captures included.
            m_selectedObjRow =
                NxTransientPages::cycled(row, 1, NxTransientPages::INRUSH_ROWS, key == NxKeyboard::KEY_DOWN);
            emit newObjectSelected(0, 0);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            if (!valueRow)
                return;
            movePopUpCursor(right);
        } else if (trigger && (row == 1 || row == 3)) {
            // Rows 1 and 3 hold choices that change at once, going round four filters and eight
            // hysteresis steps. Row 2 is a number and changes only through Enter and the pop-up.
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfInrush* inrush = conf->inrush(true);
            if (row == 1)
                inrush->setCurrentFilter(NxConf::NxCurrentFilter(
                    NxConf::CurrentFilter(NxTransientPages::cycled(inrush->getCurrentFilter().value(), 1, 4, right))));
            else
                inrush->setHysteresis(NxConf::NxCurrentHysteresis(
                    NxConf::CurrentHysteresis(NxTransientPages::cycled(inrush->getHysteresis().value(), 1, 8, right))));
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        leaveTransientEditOrPage();
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        inrushEnter(trigger);
        return;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode && !trigger) {
            // Set before the page is shown, as inrush rows begin at 1.
            m_selectedObjRow = 1;
            showPage(CONFIG_SUBMODE_INRUSH, NxTransientPages::INRUSH_TRIGGER);
        }
        return;
    case NxKeyboard::KEY_MENU_2:
        // KEY_MENU_2 has two roles: on the trigger page it opens the quick start, on the quick
        // start it is a key of the name keyboard. Outside name editing passToNameKeyboard drops
        // it.
        if (!m_editionMode && trigger) {
            m_selectedObjRow = 1;
            showPage(CONFIG_SUBMODE_INRUSH, NxTransientPages::INRUSH_QUICK_START);
            return;
        }
        passToNameKeyboard(key, !trigger && row == NxTransientPages::INRUSH_NAME_ROW);
        return;
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        passToNameKeyboard(key, !trigger && row == NxTransientPages::INRUSH_NAME_ROW);
        return;
    default:
        return;
    }
}

// The caller says whether the name row is selected, because its number depends on the page: 3 on
// the inrush quick start, 2 on the transient one.
void NxContextConfiguration::passToNameKeyboard(NxKey key, bool nameRow)
{
    if (!m_editionMode || !nameRow)
        return;
    // The press handler lit the button. Keys 4 and 5 are dimmed again here, while keys 2 and 3
    // have the buttons renewed after the key has been passed on.
    if (key == NxKeyboard::KEY_MENU_4 || key == NxKeyboard::KEY_MENU_5)
        highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
    emit signalPhysicalKeyboardSoftKey(key);
    if (key == NxKeyboard::KEY_MENU_2 || key == NxKeyboard::KEY_MENU_3)
        emit newMenuButtons();
}

// Back while editing drops the pop-up value, since only Enter stores it, and stays on the page.
// Only outside edit mode does Back return to the previous display.
void NxContextConfiguration::leaveTransientEditOrPage()
{
    if (m_editionMode) {
        m_editionMode = false;
        emit backKeySelected(false, false);
        emit editionModeSelected(false, false);
        emit newMenuButtons();
    } else {
        m_contextMgr->previousDisplayContext();
    }
}

// Call this after the pop-up has been loaded or stored: the Enter handlers read m_editionMode to
// choose between the two. The pop-up is announced only on opening, when its value is already in
// place.
void NxContextConfiguration::toggleTransientEdition()
{
    m_editionMode = !m_editionMode;
    emit editionModeSelected(m_editionMode, true);
    emit newMenuButtons();
    if (m_editionMode)
        emit newPopupValue();
}

void NxContextConfiguration::inrushEnter(bool trigger)
{
    const uint8_t row = m_selectedObjRow;
    // On the trigger page only row 2, the threshold, opens a pop-up; on the quick start all three
    // rows can be edited. Testing first keeps edit mode from being toggled on a row with nothing
    // to edit.
    if (trigger ? row != 2 : (row < 1 || row > NxTransientPages::INRUSH_ROWS))
        return;
    // The name is typed on the keyboard, so this row switches edit mode without loading a pop-up
    // or announcing one.
    if (!trigger && row == NxTransientPages::INRUSH_NAME_ROW) {
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
        return;
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (trigger) {
            // The first Enter loads the threshold, the second stores it. The writable section is
            // requested only for the store.
            if (!m_editionMode) {
                uint16_t value = 0;
                NxConf::NxMeasurementUnit unit;
                conf->inrush(false)->getThreshold(value, unit);
                m_popUpValue->setCurrentThreshold(value, NxTransientPages::THRESHOLD_DIGITS, unit,
                                                  NxTransientPages::displayVariant(1));
            } else {
                unsigned short value = 0;
                NxConf::NxMeasurementUnit unit;
                // Number and unit are read together and stored in one call, so a new number is
                // never paired with the old unit.
                m_popUpValue->getCurrentThreshold(value, unit);
                conf->inrush(true)->setThreshold(value, unit);
            }
        } else if (!m_editionMode) {
            // Row 1 is the duration with its unit and row 2 the number of captures, from 1 to
            // 1000.
            NxConf::NxConfInrushQuickstart* quick = conf->inrushQuickstart(false);
            if (row == 1)
                m_popUpValue->setDuration(quick->duration(), quick->durationUnit());
            else
                m_popUpValue->setNumber(quick->getCount(), 1, NxTransientPages::COUNT_MAXIMUM, QString());
        } else {
            NxConf::NxConfInrushQuickstart* quick = conf->inrushQuickstart(true);
            if (row == 1) {
                quick->setDuration(m_popUpValue->getDuration());
                quick->setDurationUnit(m_popUpValue->getDurationUnit());
            } else {
                // Limited before it is narrowed: 70000 becomes 1000, whereas the cast alone would
                // turn it into 4464.
                quick->setCount(static_cast<unsigned short>(
                    std::min<unsigned int>(m_popUpValue->getNumber(), NxTransientPages::COUNT_MAXIMUM)));
            }
        }
    }
    toggleTransientEdition();
}

void NxContextConfiguration::manageObjectPressedInrush(uint8_t row, uint8_t column)
{
    // Inrush rows run from 1 to 3, so row 0 is turned away as well. Touching the selected cell
    // again sends no signal.
    if (row < 1 || row > NxTransientPages::INRUSH_ROWS || (row == m_selectedObjRow && column == m_selectedObjColumn))
        return;
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(0, 0);
}

// ---- transient: routing ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTransient()
{
    // An unknown number shows the voltage page, while the key dispatchers below ignore it.
    switch (currentSubMenu()) {
    case NxTransientPages::SUB_QUICK_START:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_QUICK_START;
    case NxTransientPages::SUB_SURGE:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_SURGE;
    case NxTransientPages::SUB_CURRENT:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A;
    default:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V;
    }
}

QVector<short> NxContextConfiguration::checkWarningsTransient()
{
    // No warnings belong to these pages, so only leftovers of the shared list are removed.
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedTransient(NxKey key)
{
    // Current and voltage share one handler; the flag tells it which of the two pages it serves.
    switch (currentSubMenu()) {
    case NxTransientPages::SUB_QUICK_START:
        manageKeyPressedTransientQuickstart(key);
        break;
    case NxTransientPages::SUB_VOLTAGE:
        manageKeyPressedTransientClassic(key, false);
        break;
    case NxTransientPages::SUB_SURGE:
        manageKeyPressedTransientSurge(key);
        break;
    case NxTransientPages::SUB_CURRENT:
        manageKeyPressedTransientClassic(key, true);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageKeyReleasedTransient(NxKey key)
{
    // Has to route like manageKeyPressedTransient: the press prepares highlight and row, and the
    // release of the same page completes the action.
    switch (currentSubMenu()) {
    case NxTransientPages::SUB_QUICK_START:
        manageKeyReleasedTransientQuickstart(key);
        break;
    case NxTransientPages::SUB_VOLTAGE:
        manageKeyReleasedTransientClassic(key, false);
        break;
    case NxTransientPages::SUB_SURGE:
        manageKeyReleasedTransientSurge(key);
        break;
    case NxTransientPages::SUB_CURRENT:
        manageKeyReleasedTransientClassic(key, true);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedTransient(uint8_t row, uint8_t column)
{
    const uint8_t subMenu = currentSubMenu();
    // Unknown pages stop here, so the last branch of the choice below can only mean the voltage
    // page.
    if (subMenu > NxTransientPages::SUB_CURRENT)
        return;
    // Rows start at 0 here; the last row is the page's.
    const uint8_t last = subMenu == NxTransientPages::SUB_QUICK_START ? NxTransientPages::QUICK_START_LAST_ROW
                         : subMenu == NxTransientPages::SUB_SURGE     ? transientLastRow(TransientPage::Surge)
                         : subMenu == NxTransientPages::SUB_CURRENT   ? transientLastRow(TransientPage::Current)
                                                                      : transientLastRow(TransientPage::Voltage);
    // Row 0 is valid on these pages, so only the upper end is checked. That end follows the chosen
    // channel set.
    if (row > last || (row == m_selectedObjRow && column == m_selectedObjColumn))
        return;
    m_selectedObjRow = row;
    m_selectedObjColumn = column;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::transientKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    // A transient recording and a monitoring recording both close the settings.
    const bool recording = getTransientRecordingStatus() || getMonitorRecordingStatus();
    const uint8_t subMenu = currentSubMenu();
    if (subMenu > NxTransientPages::SUB_CURRENT)
        return;
    bool passes = true;
    if (subMenu == NxTransientPages::SUB_QUICK_START) {
        // Only a recording restricts the quick start. Write protection is asked for on the trigger
        // pages alone, whose values come from the section getRelevantConfTransient picks.
        if (recording)
            passes = keyInList(key, {NxKeyboard::KEY_MENU_1, NxKeyboard::KEY_MENU_5});
    } else if (recording || (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected())) {
        // The keys let through are soft keys, so no value can change. The current page keeps 2 for
        // the quick start, 3 for voltage and 5 for surge; the voltage page has 4 in place of 3,
        // which leads to the current page.
        if (subMenu == NxTransientPages::SUB_CURRENT)
            passes = keyInList(key, {NxKeyboard::KEY_MENU_2, NxKeyboard::KEY_MENU_3, NxKeyboard::KEY_MENU_5});
        else if (subMenu == NxTransientPages::SUB_VOLTAGE)
            passes = keyInList(key, {NxKeyboard::KEY_MENU_2, NxKeyboard::KEY_MENU_4, NxKeyboard::KEY_MENU_5});
        else
            passes = keyInList(key, {NxKeyboard::KEY_MENU_1, NxKeyboard::KEY_MENU_2, NxKeyboard::KEY_MENU_5});
    }
    // Press and release pass through the same lists, so a key whose press is dropped has its
    // release dropped too while the state lasts.
    if (!passes)
        return;
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedTransient(key);
    else
        manageKeyReleasedTransient(key);
}

// ---- transient: channel sets ----

uint8_t NxContextConfiguration::transientLastRow(TransientPage page) const
{
    // The result depends on the channel set stored now, so it has to be asked for again after the
    // set changes and must not be kept.
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfTransient* transient = m_contextMgr->getRelevantConfTransient(conf, false);
    switch (page) {
    case TransientPage::Current:
        // Row 0 is the number of cycles, row 1 the channel set, and thresholds start at row 2.
        // Four separate channels end at row 5, phases and neutral at row 3, one common threshold
        // at row 2.
        switch (transient->channelFilterA().value()) {
        case NxConf::FILTER_TRANSIENT_A1A2A3AN:
            return 5;
        case NxConf::FILTER_TRANSIENT_3A_AN:
            return 3;
        case NxConf::FILTER_TRANSIENT_4A:
            return 2;
        default:
            // A set that is not one of this page's leaves only row 0 to select.
            return 0;
        }
    case TransientPage::Voltage:
        switch (transient->channelFilterUV().value()) {
        case NxConf::FILTER_TRANSIENT_V1V2V3VN:
            return 5;
        case NxConf::FILTER_TRANSIENT_3V_VN:
            return 3;
        case NxConf::FILTER_TRANSIENT_4V:
        case NxConf::FILTER_TRANSIENT_3U:
            return 2;
        case NxConf::FILTER_TRANSIENT_U1U2U3:
            // Three phase-to-phase channels and no neutral: thresholds on rows 2 to 4.
            return 4;
        default:
            return 0;
        }
    case TransientPage::Surge:
        // The surge page has no row for cycles. Its set is on row 0 and thresholds start at row 1,
        // so each result is one lower than for the matching current set.
        switch (transient->channelFilterSurge().value()) {
        case NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE:
            return 4;
        case NxConf::FILTER_SURGE_3VE_VNE:
            return 2;
        case NxConf::FILTER_SURGE_4VE:
            return 1;
        default:
            return 0;
        }
    }
    return 0;
}

int NxContextConfiguration::transientChannelOfRow(TransientPage page, int set, uint8_t row)
{
    // Sets of all channels edit row − first row; the grouped sets edit the phases' channel 0
    // and the neutral's channel 3.
    const int first = page == TransientPage::Surge ? 1 : 2;
    // The rows above the thresholds have no channel. The -1 makes Enter do nothing on them.
    if (row < first)
        return -1;
    const int offset = row - first;
    switch (page) {
    case TransientPage::Current:
        // With separate channels the offset is the channel itself: row 5 gives offset 3 and so the
        // neutral's channel 3. Larger offsets are refused.
        if (set == NxConf::FILTER_TRANSIENT_A1A2A3AN)
            return offset <= 3 ? offset : -1;
        // Here the second threshold belongs to the neutral, so row 3, offset 1, gives channel 3
        // and not channel 1.
        if (set == NxConf::FILTER_TRANSIENT_3A_AN)
            return offset == 0 ? 0 : offset == 1 ? 3 : -1;
        return set == NxConf::FILTER_TRANSIENT_4A && offset == 0 ? 0 : -1;
    case TransientPage::Voltage:
        if (set == NxConf::FILTER_TRANSIENT_V1V2V3VN)
            return offset <= 3 ? offset : -1;
        if (set == NxConf::FILTER_TRANSIENT_3V_VN)
            return offset == 0 ? 0 : offset == 1 ? 3 : -1;
        // Phase-to-phase sets have three channels, so offset 3 has no threshold.
        if (set == NxConf::FILTER_TRANSIENT_U1U2U3)
            return offset <= 2 ? offset : -1;
        // Either common threshold is kept in channel 0. transientThresholdEnter decides from the
        // set whether that means the phase-to-phase value or the phase value.
        return (set == NxConf::FILTER_TRANSIENT_4V || set == NxConf::FILTER_TRANSIENT_3U) && offset == 0 ? 0 : -1;
    case TransientPage::Surge:
        // Surge thresholds begin at row 1, so row 4 gives channel 3.
        if (set == NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE)
            return offset <= 3 ? offset : -1;
        if (set == NxConf::FILTER_SURGE_3VE_VNE)
            return offset == 0 ? 0 : offset == 1 ? 3 : -1;
        return set == NxConf::FILTER_SURGE_4VE && offset == 0 ? 0 : -1;
    }
    return -1;
}

// ---- transient: current and voltage pages ----

void NxContextConfiguration::manageKeyPressedTransientClassic(NxKey key, bool current)
{
    // The monitoring pages use this handler too. The display tells them apart, because the quick
    // start cannot be opened from there.
    const NxView::NxDisp::NxDisplayId display = displayId();
    const bool monitorDisplay = display == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A ||
                                display == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V;
    // The row moves on press and the new selection is announced on release. While editing, the
    // press is only reported and the release steps the pop-up value.
    if (key == NxKeyboard::KEY_UP || key == NxKeyboard::KEY_DOWN) {
        if (m_editionMode) {
            NxNavigationKeys::emitNavigation(this, key, true);
            return;
        }
        const uint8_t last = transientLastRow(current ? TransientPage::Current : TransientPage::Voltage);
        const uint8_t row = m_selectedObjRow;
        m_selectedObjRow = NxSetupRowStep::steppedRow(row, 0, last, key == NxKeyboard::KEY_UP);
        return;
    }
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    if (m_editionMode)
        return;
    // This is the key leading to the sibling page: KEY_MENU_3 opens voltage from the current page,
    // KEY_MENU_4 opens current from the voltage page.
    const NxKey ownPage = current ? NxKeyboard::KEY_MENU_3 : NxKeyboard::KEY_MENU_4;
    if (key == NxKeyboard::KEY_MENU_2 && !monitorDisplay) {
        // The row is set for the page about to open, before the release shows it. The quick start
        // begins on row 0.
        m_selectedObjRow = 0;
        highlight(1, true);
        highlight(0, false);
        highlight(2, false);
    } else if (key == ownPage) {
        // The sibling page opens on row 1, its channel set.
        m_selectedObjRow = 1;
        highlight(current ? 2 : 3, true);
        highlight(current ? 3 : 2, false);
    } else if (key == NxKeyboard::KEY_MENU_5 && !NxTransientPages::smallModel()) {
        m_selectedObjRow = 0;
        m_selectedObjColumn = 0;
        highlight(4, true);
        highlight(0, false);
        highlight(2, false);
    }
}

void NxContextConfiguration::manageKeyReleasedTransientClassic(NxKey key, bool current)
{
    const NxView::NxDisp::NxDisplayId display = displayId();
    const bool monitorDisplay = display == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A ||
                                display == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (m_editionMode) {
            stepPopUpValue(key == NxKeyboard::KEY_UP);
        } else {
            emit newObjectSelected(0, 0);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        if (m_editionMode) {
            movePopUpCursor(key == NxKeyboard::KEY_RIGHT);
        } else {
            // Rows 0 and 1 change at once, without a pop-up. On the threshold rows below, the step
            // finds nothing to change and only Enter edits.
            stepTransientSetting(current ? TransientPage::Current : TransientPage::Voltage,
                                 key == NxKeyboard::KEY_RIGHT);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_BACK:
        leaveTransientEditOrPage();
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        transientThresholdEnter(current ? TransientPage::Current : TransientPage::Voltage);
        return;
    case NxKeyboard::KEY_MENU_2:
        // Repeats the conditions of the press handler, so a release opens no page whose press was
        // ignored.
        if (!m_editionMode && !monitorDisplay)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_QUICK_START);
        return;
    case NxKeyboard::KEY_MENU_3:
        // Keys 3 and 4 lead only to the other page; the key of the page already shown does
        // nothing.
        if (!m_editionMode && current)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_VOLTAGE);
        return;
    case NxKeyboard::KEY_MENU_4:
        if (!m_editionMode && !current)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_CURRENT);
        return;
    case NxKeyboard::KEY_MENU_5:
        if (!m_editionMode && !NxTransientPages::smallModel())
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_SURGE);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::stepTransientSetting(TransientPage page, bool right)
{
    const uint8_t row = m_selectedObjRow;
    bool withNeutral = true;
    uint8_t cycles = 4;
    {
        // Wiring and nominal frequency are read in a block of their own, so this handle is gone
        // before the next one is fetched.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        const int system = conf->hookUp(false)->distributionSystem().value();
        // Three-wire three-phase and two-wire split-phase systems have no neutral here, so the
        // voltage page offers them only phase-to-phase sets.
        withNeutral = system != NxConf::DISTRIBUTION_3P_3W && system != NxConf::DISTRIBUTION_SPLIT_2W;
        // At 50 Hz at most three cycles can be kept before the trigger, at other nominal
        // frequencies four.
        cycles = conf->nominal(false)->nominalFreq() == NxConf::NOMINAL_FREQ_50HZ ? 3 : 4;
    }
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    // Surge writes are marked too, so that the new trigger reaches the acquisition.
    NxConf::NxConfTransient* transient = m_contextMgr->getRelevantConfTransient(conf, true);
    // Only row 0, the channel set, steps on the surge page. Its other rows are thresholds and are
    // edited with Enter.
    if (page == TransientPage::Surge) {
        if (row == 0)
            transient->setChannelFilterSurge(NxConf::NxFilterSurge(
                NxConf::FilterSurge(NxTransientPages::cycled(transient->channelFilterSurge().value(), 1, 3, right))));
        return;
    }
    if (row == 0) {
        transient->setNbCyclesBeforeTrigger(
            NxTransientPages::cycled(transient->nbCyclesBeforeTrigger(), 1, cycles, right));
    } else if (row == 1 && page == TransientPage::Current) {
        // Only the current sets are accepted: step on until one is.
        int set = transient->channelFilterA().value();
        // setChannelFilterA answers 0 when it takes a set. The count bounds the search: after
        // eight steps round 1 to 8 it is back at the set it began with, so it ends even if every
        // set is refused.
        for (int tried = 0; tried < NxTransientPages::FILTER_HIGHEST; ++tried) {
            set = right ? (set >= NxTransientPages::FILTER_HIGHEST ? 1 : set + 1)
                        : (set <= 1 ? NxTransientPages::FILTER_HIGHEST : set - 1);
            if (transient->setChannelFilterA(NxConf::NxFilterTransient(NxConf::FilterTransient(set))) == 0)
                break;
        }
    } else if (row == 1) {
        // A set outside the wiring's range starts again from the range's first set.
        const int lowest = withNeutral ? NxConf::FILTER_TRANSIENT_V1V2V3VN : NxConf::FILTER_TRANSIENT_U1U2U3;
        // The step adds or subtracts one, so the sets from the lowest to the highest must keep
        // consecutive enum values.
        const int highest = withNeutral ? NxConf::FILTER_TRANSIENT_4V : NxConf::FILTER_TRANSIENT_3U;
        transient->setChannelFilterUV(NxConf::NxFilterTransient(NxConf::FilterTransient(
            NxTransientPages::cycled(transient->channelFilterUV().value(), lowest, highest, right))));
    }
}

void NxContextConfiguration::transientThresholdEnter(TransientPage page)
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The flag is true only for the Enter that stores; opening the pop-up just reads the
        // section.
        NxConf::NxConfTransient* transient = m_contextMgr->getRelevantConfTransient(conf, m_editionMode);
        const int set = page == TransientPage::Current   ? int(transient->channelFilterA().value())
                        : page == TransientPage::Voltage ? int(transient->channelFilterUV().value())
                                                         : int(transient->channelFilterSurge().value());
        // Row and stored set together give the channel. The set cannot change while the pop-up is
        // open, because left and right then move the cursor, so loading and storing reach the same
        // threshold.
        const int channel = transientChannelOfRow(page, set, m_selectedObjRow);
        // Leaves before edit mode is toggled, so the cycle and set rows never open a pop-up.
        if (channel < 0)
            return;
        const auto index = static_cast<uint8_t>(channel);
        // Phase and phase-to-phase thresholds are stored apart under the same channel numbers.
        // Channel 0 means V or U depending on the set.
        const bool phaseToPhase =
            page == TransientPage::Voltage &&
            (set == NxConf::FILTER_TRANSIENT_U1U2U3 || set == NxConf::FILTER_TRANSIENT_3U);
        if (!m_editionMode) {
            uint16_t value = 0;
            NxConf::NxMeasurementUnit unit;
            if (page == TransientPage::Current)
                transient->thresholdA(value, unit, index);
            else if (page == TransientPage::Surge)
                transient->thresholdSurge(value, unit, index);
            else if (phaseToPhase)
                transient->thresholdU(value, unit, index);
            else
                transient->thresholdV(value, unit, index);
            // The pop-up's current-threshold entry also serves voltage and surge. Only the display
            // variant differs: 2 on the voltage page, 1 on the other two.
            m_popUpValue->setCurrentThreshold(value, NxTransientPages::THRESHOLD_DIGITS, unit,
                                              NxTransientPages::displayVariant(page == TransientPage::Voltage ? 2 : 1));
        } else {
            unsigned short value = 0;
            NxConf::NxMeasurementUnit unit;
            m_popUpValue->getCurrentThreshold(value, unit);
            // The branches must match those of the loading side above, or a value would return to
            // another threshold than the one it was read from.
            if (page == TransientPage::Current)
                transient->setThresholdA(value, unit, index, true);
            else if (page == TransientPage::Surge)
                transient->setThresholdSurge(value, unit, index, true);
            else if (phaseToPhase)
                transient->setThresholdU(value, unit, index, true);
            else
                transient->setThresholdV(value, unit, index, true);
        }
    }
    // Last, because the code above still needs the old edit state to tell loading from storing.
    toggleTransientEdition();
}

// ---- transient: surge page ----

void NxContextConfiguration::manageKeyPressedTransientSurge(NxKey key)
{
    // As on the current and voltage pages, the press moves the row and the release announces it
    // or, while editing, steps the value.
    if (key == NxKeyboard::KEY_UP || key == NxKeyboard::KEY_DOWN) {
        if (m_editionMode) {
            NxNavigationKeys::emitNavigation(this, key, true);
            return;
        }
        const uint8_t last = transientLastRow(TransientPage::Surge);
        const uint8_t row = m_selectedObjRow;
        m_selectedObjRow = NxSetupRowStep::steppedRow(row, 0, last, key == NxKeyboard::KEY_UP);
        if (key == NxKeyboard::KEY_UP && row == 0)
            emit newObjectSelected(0, 0);
        return;
    }
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    if (m_editionMode)
        return;
    // KEY_MENU_1 prepares the voltage page, which opens on its channel-set row 1. KEY_MENU_2
    // prepares the quick start on row 0 and is ignored on the monitoring variant of this page.
    if (key == NxKeyboard::KEY_MENU_1) {
        m_selectedObjRow = 1;
        highlight(0, true);
        highlight(2, false);
        highlight(4, false);
    } else if (key == NxKeyboard::KEY_MENU_2 && displayId() != NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE) {
        m_selectedObjRow = 0;
        highlight(1, true);
        highlight(4, false);
        highlight(2, false);
    }
}

void NxContextConfiguration::manageKeyReleasedTransientSurge(NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (m_editionMode) {
            stepPopUpValue(key == NxKeyboard::KEY_UP);
        } else {
            emit newObjectSelected(0, 0);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        if (m_editionMode) {
            movePopUpCursor(key == NxKeyboard::KEY_RIGHT);
        } else {
            // Outside the pop-up only the channel set on row 0 reacts.
            stepTransientSetting(TransientPage::Surge, key == NxKeyboard::KEY_RIGHT);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_BACK:
        leaveTransientEditOrPage();
        return;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(false, false);
        transientThresholdEnter(TransientPage::Surge);
        return;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_VOLTAGE);
        return;
    case NxKeyboard::KEY_MENU_2:
        // The same display test as on press: a monitoring profile has no way to the quick start
        // from here.
        if (!m_editionMode && displayId() != NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_QUICK_START);
        return;
    default:
        return;
    }
}

// ---- transient: quick start ----

void NxContextConfiguration::manageKeyPressedTransientQuickstart(NxKey key)
{
    // Rows are 0 for the duration, 1 for the number of captures and 2 for the name, one lower than
    // on the inrush quick start.
    if (key == NxKeyboard::KEY_UP || key == NxKeyboard::KEY_DOWN) {
        if (m_editionMode)
            NxNavigationKeys::emitNavigation(this, key, true);
        else
            m_selectedObjRow = NxSetupRowStep::steppedRow(m_selectedObjRow, 0, NxTransientPages::QUICK_START_LAST_ROW,
                                                          key == NxKeyboard::KEY_UP);
        return;
    }
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    if (m_editionMode) {
        // In edit mode the soft keys serve the name keyboard, and only on the name row. On the
        // other two rows they do nothing.
        if (m_selectedObjRow == NxTransientPages::QUICK_START_NAME_ROW && key >= NxKeyboard::KEY_MENU_2 &&
            key <= NxKeyboard::KEY_MENU_5)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
        return;
    }
    if (key == NxKeyboard::KEY_MENU_1) {
        // The voltage page opens on row 1, its channel set, while the surge page further down
        // opens on row 0.
        m_selectedObjRow = 1;
        highlight(0, true);
        highlight(1, false);
    } else if (key == NxKeyboard::KEY_MENU_5 && !NxTransientPages::smallModel()) {
        m_selectedObjRow = 0;
        m_selectedObjColumn = 0;
        highlight(4, true);
        highlight(0, false);
        highlight(2, false);
    }
}

void NxContextConfiguration::manageKeyReleasedTransientQuickstart(NxKey key)
{
    const uint8_t row = m_selectedObjRow;
    // The rows edited through the pop-up. Row 2 goes through the keyboard, so digit steps and
    // cursor moves skip it.
    const bool valueRow = row == 0 || row == 1;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (!m_editionMode) {
            emit newObjectSelected(0, 0);
        } else if (valueRow) {
            stepPopUpValue(key == NxKeyboard::KEY_UP);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        // This page has no setting that steps directly, so outside the pop-up left and right are
        // only reported.
        if (m_editionMode && valueRow)
            movePopUpCursor(key == NxKeyboard::KEY_RIGHT);
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_BACK:
        leaveTransientEditOrPage();
        return;
    case NxKeyboard::KEY_ENTER: {
        emit enterKeySelected(false, false);
        // Switches name editing on or off without a pop-up, so no pop-up value is announced.
        if (row == NxTransientPages::QUICK_START_NAME_ROW) {
            m_editionMode = !m_editionMode;
            emit editionModeSelected(m_editionMode, true);
            emit newMenuButtons();
            return;
        }
        if (!valueRow)
            return;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            // Opening reads the section and closing writes it. The toggle after this block then
            // turns the edit state over.
            if (!m_editionMode) {
                NxConf::NxConfTransientQuickStart* quick = conf->transientQuickstart(false);
                if (row == 0)
                    m_popUpValue->setDuration(quick->duration(), quick->durationUnit());
                else
                    m_popUpValue->setNumber(quick->count(), 1, NxTransientPages::COUNT_MAXIMUM, QString());
            } else {
                NxConf::NxConfTransientQuickStart* quick = conf->transientQuickstart(true);
                if (row == 0) {
                    quick->setDuration(m_popUpValue->getDuration());
                    quick->setDurationUnit(m_popUpValue->getDurationUnit());
                } else {
                    // Limited to 1000 before the cast, so that a larger number cannot wrap round
                    // in unsigned short.
                    quick->setCount(static_cast<unsigned short>(
                        std::min<unsigned int>(m_popUpValue->getNumber(), NxTransientPages::COUNT_MAXIMUM)));
                }
            }
        }
        toggleTransientEdition();
        return;
    }
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_VOLTAGE);
        return;
    case NxKeyboard::KEY_MENU_5:
        // Outside edit mode this key opens the surge page, except on the small model. While
        // editing it goes to the name keyboard.
        if (!m_editionMode) {
            if (!NxTransientPages::smallModel())
                showPage(CONFIG_SUBMODE_TRANSIENT, NxTransientPages::SUB_SURGE);
            return;
        }
        passToNameKeyboard(key, row == NxTransientPages::QUICK_START_NAME_ROW);
        return;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
        passToNameKeyboard(key, row == NxTransientPages::QUICK_START_NAME_ROW);
        return;
    default:
        return;
    }
}

// ---- monitoring profile variants ----

void NxContextConfiguration::manageKeyReleasedMonitorTransientClassicA(NxKey key)
{
    // Page keys are caught first so that the user stays within the monitoring sub-mode. The shared
    // handler would show the pages of CONFIG_SUBMODE_TRANSIENT instead.
    if (!m_editionMode && key == NxKeyboard::KEY_MENU_3) {
        showPage(CONFIG_SUBMODE_MONITORING, NxTransientPages::MONITOR_VOLTAGE);
        return;
    }
    if (!m_editionMode && key == NxKeyboard::KEY_MENU_5) {
        // Returns on the small model as well, so the key does not go on to the shared handler.
        if (!NxTransientPages::smallModel())
            showPage(CONFIG_SUBMODE_MONITORING, NxTransientPages::MONITOR_SURGE);
        return;
    }
    // Rows, pop-up, Back and Enter work as on the plain current page. A page key pressed while
    // editing also ends up here and is ignored.
    manageKeyReleasedTransientClassic(key, true);
}

void NxContextConfiguration::manageKeyReleasedMonitorTransientClassicV(NxKey key)
{
    // The counterpart of the current variant: KEY_MENU_4 leads to the current page of the
    // monitoring profile.
    if (!m_editionMode && key == NxKeyboard::KEY_MENU_4) {
        showPage(CONFIG_SUBMODE_MONITORING, NxTransientPages::MONITOR_CURRENT);
        return;
    }
    if (!m_editionMode && key == NxKeyboard::KEY_MENU_5) {
        if (!NxTransientPages::smallModel())
            showPage(CONFIG_SUBMODE_MONITORING, NxTransientPages::MONITOR_SURGE);
        return;
    }
    manageKeyReleasedTransientClassic(key, false);
}

void NxContextConfiguration::manageKeyReleasedMonitorTransientSurge(NxKey key)
{
    // Only the way to the voltage page needs replacing. The shared handler already refuses the
    // quick start when it sees the monitoring display.
    if (!m_editionMode && key == NxKeyboard::KEY_MENU_1) {
        showPage(CONFIG_SUBMODE_MONITORING, NxTransientPages::MONITOR_VOLTAGE);
        return;
    }
    manageKeyReleasedTransientSurge(key);
}

} // namespace NxCtx
