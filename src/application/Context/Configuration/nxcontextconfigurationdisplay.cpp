// The Display page of the configuration context: channel colours of the day and night
// palettes, night mode, brightness, automatic brightness and automatic screen shut-down.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/nxcontextmgr.h"

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

constexpr uint8_t TAB_VOLTAGE_COLORS = 0;
constexpr uint8_t TAB_CURRENT_COLORS = 1;
constexpr uint8_t TAB_SCREEN = 2;
constexpr uint8_t BUTTON_DEFAULT_COLORS = 6;
constexpr uint8_t COLOR_ROWS = 5;
constexpr uint8_t LAST_PALETTE_INDEX = NxConf::PALETTE_SIZE - 1;
// Timeouts before the first repeated step: the step is made when the count reaches this.
constexpr uint8_t AUTO_REPEAT_DELAY_TICKS = 5;

bool colorTab(uint8_t tab)
{
    return tab == TAB_VOLTAGE_COLORS || tab == TAB_CURRENT_COLORS;
}

// Phases 1 to 3 and neutral on rows 2 to 5; the voltage slots are even, the current ones odd.
NxConf::NxColorIndex colorIndex(uint8_t tab, uint8_t row)
{
    const int base = row == 2 ? 0 : row == 3 ? 2 : row == 4 ? 4 : 6;
    return NxConf::NxColorIndex(base + (tab == TAB_CURRENT_COLORS ? 1 : 0));
}

} // namespace

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdDisplay()
{
    return currentSubMenu() == TAB_SCREEN ? NxView::NxDisp::DISPLAY_CONF_DISPLAY_LCD
                                          : NxView::NxDisp::DISPLAY_CONF_DISPLAY_COLORS;
}

QVector<short> NxContextConfiguration::checkWarningsDisplay()
{
    m_warnings.clear();
    return m_warnings;
}

// ---- steps ----

void NxContextConfiguration::increaseColor()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(true);
    const NxConf::NxColorIndex index = colorIndex(currentSubMenu(), m_selectedObjRow);
    const unsigned char value = colors->color(index) % NxConf::PALETTE_SIZE;
    const auto next = static_cast<unsigned char>(value == 0 ? LAST_PALETTE_INDEX : value - 1);
    if (colors->nightModeActivated())
        colors->setNightColor(index, next);
    else
        colors->setDayColor(index, next);
}

void NxContextConfiguration::decreaseColor()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(true);
    const NxConf::NxColorIndex index = colorIndex(currentSubMenu(), m_selectedObjRow);
    const unsigned char value = colors->color(index) % NxConf::PALETTE_SIZE;
    const auto next = static_cast<unsigned char>(value >= LAST_PALETTE_INDEX ? 0 : value + 1);
    if (colors->nightModeActivated())
        colors->setNightColor(index, next);
    else
        colors->setDayColor(index, next);
}

void NxContextConfiguration::increaseBrightnessLevel()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfLcd* lcd = conf->lcd(true);
    if (lcd->brightnessLevel() < NxConf::NxConfLcd::MAX_BRIGHTNESS)
        lcd->setBrightnessLevel(static_cast<unsigned char>(lcd->brightnessLevel() + 1));
}

void NxContextConfiguration::decreaseBrightnessLevel()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfLcd* lcd = conf->lcd(true);
    if (lcd->brightnessLevel() > 0)
        lcd->setBrightnessLevel(static_cast<unsigned char>(lcd->brightnessLevel() - 1));
}

// ---- auto-repeat ----

void NxContextConfiguration::startAutoRepeat(void (NxContextConfiguration::*step)())
{
    stopAutoRepeatSilently();
    m_autoRepeatStep = step;
    m_autoRepeatCount = 0;
    if (step == &NxContextConfiguration::increaseColor)
        connect(m_autoRepeatTimer, &NxContextTimer::timeout, this, &NxContextConfiguration::autoIncreaseColor);
    else if (step == &NxContextConfiguration::decreaseColor)
        connect(m_autoRepeatTimer, &NxContextTimer::timeout, this, &NxContextConfiguration::autoDecreaseColor);
    else if (step == &NxContextConfiguration::increaseBrightnessLevel)
        connect(m_autoRepeatTimer, &NxContextTimer::timeout, this,
                &NxContextConfiguration::autoIncreaseBrightnessLevel);
    else
        connect(m_autoRepeatTimer, &NxContextTimer::timeout, this,
                &NxContextConfiguration::autoDecreaseBrightnessLevel);
    m_autoRepeatTimer->start();
}

void NxContextConfiguration::stopAutoRepeatSilently()
{
    m_autoRepeatTimer->stop();
    disconnect(m_autoRepeatTimer, &NxContextTimer::timeout, this, nullptr);
}

void NxContextConfiguration::stopAutoRepeat()
{
    void (NxContextConfiguration::*step)() = m_autoRepeatStep;
    stopAutoRepeatSilently();
    m_autoRepeatStep = nullptr;
    if (step != nullptr && m_autoRepeatCount < AUTO_REPEAT_DELAY_TICKS)
        (this->*step)();
    m_autoRepeatCount = 0;
}

void NxContextConfiguration::autoRepeatTick(void (NxContextConfiguration::*step)())
{
    if (m_autoRepeatCount < AUTO_REPEAT_DELAY_TICKS)
        ++m_autoRepeatCount;
    if (m_autoRepeatCount >= AUTO_REPEAT_DELAY_TICKS)
        (this->*step)();
}

void NxContextConfiguration::autoIncreaseColor()
{
    autoRepeatTick(&NxContextConfiguration::increaseColor);
}

void NxContextConfiguration::autoDecreaseColor()
{
    autoRepeatTick(&NxContextConfiguration::decreaseColor);
}

void NxContextConfiguration::autoIncreaseBrightnessLevel()
{
    autoRepeatTick(&NxContextConfiguration::increaseBrightnessLevel);
}

void NxContextConfiguration::autoDecreaseBrightnessLevel()
{
    autoRepeatTick(&NxContextConfiguration::decreaseBrightnessLevel);
}

// ---- keys ----

bool NxContextConfiguration::displayColorsAreDefault(uint8_t tab)
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(false);
    return tab == TAB_CURRENT_COLORS ? colors->defaultAColors() : colors->defaultVColors();
}

void NxContextConfiguration::cancelColorReset()
{
    m_deleteSelected = false;
    highlight(BUTTON_DEFAULT_COLORS, false);
    emit deleteRequested(false);
}

void NxContextConfiguration::toggleDisplaySetting(uint8_t tab, uint8_t row)
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    if (colorTab(tab) && row == 1) {
        NxConf::NxConfColors* colors = conf->colors(true);
        colors->setNightModeActivated(!colors->nightModeActivated());
    } else if (tab == TAB_SCREEN && row == 1) {
        NxConf::NxConfLcd* lcd = conf->lcd(true);
        lcd->setAutomaticBrightnessState(!lcd->automaticBrightnessState());
    } else if (tab == TAB_SCREEN && row == 3) {
        NxConf::NxConfLcd* lcd = conf->lcd(true);
        lcd->setAutomaticShutDownState(!lcd->automaticShutDownState());
    }
}

void NxContextConfiguration::manageKeyPressedDisplay(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    switch (key) {
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        if (m_deleteSelected)
            return;
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (colorTab(tab) && m_selectedObjRow >= 2 && m_selectedObjRow <= COLOR_ROWS)
            startAutoRepeat(right ? &NxContextConfiguration::increaseColor : &NxContextConfiguration::decreaseColor);
        else if (tab == TAB_SCREEN && m_selectedObjRow == 1)
            startAutoRepeat(right ? &NxContextConfiguration::increaseBrightnessLevel
                                  : &NxContextConfiguration::decreaseBrightnessLevel);
        if (right)
            emit rightKeySelected(true, false);
        else
            emit leftKeySelected(true, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        if (m_deleteSelected) {
            highlight(BUTTON_DEFAULT_COLORS, false);
            emit deleteRequested(false);
        }
        return;
    case NxKeyboard::KEY_ENTER:
        if (m_deleteSelected)
            emit enterKeySelected(true, false);
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (target != tab) {
            highlight(target, true);
            highlight(tab, false);
            cancelColorReset();
        } else if (target == TAB_SCREEN && m_deleteSelected) {
            cancelColorReset();
        }
        return;
    }
    case NxKeyboard::KEY_MENU_7:
        if (colorTab(tab) && !displayColorsAreDefault(tab)) {
            m_deleteSelected = !m_deleteSelected;
            highlight(BUTTON_DEFAULT_COLORS, m_deleteSelected);
        }
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedDisplay(NxKey key)
{
    const uint8_t tab = currentSubMenu();
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (m_deleteSelected)
            return;
        if (colorTab(tab)) {
            if (key == NxKeyboard::KEY_UP)
                m_selectedObjRow = m_selectedObjRow <= 1 ? COLOR_ROWS : uint8_t(m_selectedObjRow - 1);
            else
                m_selectedObjRow = m_selectedObjRow >= COLOR_ROWS ? 1 : uint8_t(m_selectedObjRow + 1);
        } else {
            m_selectedObjRow = m_selectedObjRow == 1 ? 3 : 1;
        }
        emit newObjectSelected(0, 0);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        if (m_deleteSelected)
            return;
        stopAutoRepeat();
        if (key == NxKeyboard::KEY_RIGHT)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    case NxKeyboard::KEY_BACK:
        if (m_deleteSelected)
            m_deleteSelected = false;
        else if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        return;
    case NxKeyboard::KEY_ENTER:
        if (m_deleteSelected) {
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                if (tab == TAB_CURRENT_COLORS)
                    conf->colors(true)->setDefaultAColors();
                else
                    conf->colors(true)->setDefaultVColors();
            }
            emit enterKeySelected(false, false);
            cancelColorReset();
        } else {
            toggleDisplaySetting(tab, m_selectedObjRow);
        }
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (target == tab)
            return;
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        if (m_contextMgr == nullptr)
            return;
        m_contextMgr->appendToHistory(this, QVariant::fromValue(CONFIG_SUBMODE_DISPLAY), target, false);
        // Between the two colour tabs the screen stays.
        if (colorTab(tab)) {
            emit newMenuButtons();
            emit newSubMenu();
        } else {
            m_contextMgr->sendNewDisplay();
        }
        return;
    }
    case NxKeyboard::KEY_MENU_3:
        if (tab == TAB_SCREEN)
            return;
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        showPage(CONFIG_SUBMODE_DISPLAY, TAB_SCREEN);
        return;
    case NxKeyboard::KEY_MENU_7:
        if (colorTab(tab) && !displayColorsAreDefault(tab))
            emit deleteRequested(m_deleteSelected);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageObjectPressedDisplay(uint8_t row, uint8_t column)
{
    if (row != m_selectedObjRow) {
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
        return;
    }
    if (column == 2)
        toggleDisplaySetting(currentSubMenu(), row);
}

} // namespace NxCtx
