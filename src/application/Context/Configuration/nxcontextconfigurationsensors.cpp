// The sensors and ratios page of the configuration context: voltage and phase-to-phase
// transformer ratios, current sensors with their ratios and options, current-sensor
// inversion; and the two rules that run outside the page: taking a sensor scan into the
// settings and simulating the missing current channel of a three-wire three-phase system.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {

using NxConf::NxConfSensorsRatios;
using NxKeyboard::NxKey;

// These page numbers equal the offset of the soft key that opens each page: the key handlers take
// the target as key minus KEY_MENU_1, so KEY_MENU_3 gives 2, the current page. Renumbering a page
// without moving its key would open the wrong one.
constexpr uint8_t SUB_VOLTAGE = 0;
constexpr uint8_t SUB_PHASE_TO_PHASE = 1;
constexpr uint8_t SUB_CURRENT = 2;
constexpr uint8_t SUB_INVERSION = 3;
// Channel 3 is the neutral. On the current page row 1 holds the mode, so a channel sits at row
// channel + 2; the inversion page has no mode row and uses channel + 1.
constexpr uint8_t CHANNELS = 4;
constexpr unsigned VOLTAGE_PRIMARY_MAX = 99999;
// Has to stay within 65535, because sensorsEnter narrows the secondary value to unsigned short
// when it stores it.
constexpr unsigned VOLTAGE_SECONDARY_MAX = 10000;
constexpr unsigned CURRENT_PRIMARY_MAX = 60000;

// Sensors whose ratio the user may enter. The answer opens the ratio pop-up, counts towards the
// mode row and, for channel 3, decides whether the neutral may have a ratio of its own.
bool programmable(NxConf::NxSensorType type)
{
    return type == NxConf::SENSOR_TYPE_KP11_5A || type == NxConf::SENSOR_TYPE_THREE_PHASE_ADAPTER;
}

// A simulated channel carries a different status and so is not recognised: its inversion row is
// skipped, and findSimulatedSensor may overwrite it again later.
bool recognised(NxConfSensorsRatios const* s, uint8_t channel)
{
    return s->sensorStatus(channel) == NxConf::SENSOR_STATUS_KNOWN;
}

// The current-ratio mode row: a mode other than 1 and two programmable sensors, recognised
// or not.
bool modeRowReachable(NxConfSensorsRatios const* s)
{
    // In this mode the row is closed even with four programmable sensors; changeSensorsValue
    // likewise leaves the mode as it is.
    if (s->ratiosAConfig().value() == NxConf::RATIOS_CONFIG_ALL_1_1)
        return false;
    int count = 0;
    for (uint8_t i = 0; i < CHANNELS; ++i)
        if (programmable(s->sensorType(i)))
            ++count;
    // A mode only says how several sensors share their ratios, so one programmable sensor is not
    // enough.
    return count >= 2;
}

// Row 1 is the mode and one row follows for each ratio the mode needs, so a result of 1 means that
// only the mode can be selected. With one ratio per channel, voltage ends at row 5 (four channels)
// and phase-to-phase at row 4 (three).
uint8_t lastRatioRow(uint8_t subMenu, int mode)
{
    if (subMenu == SUB_VOLTAGE)
        return mode == NxConf::RATIOS_CONFIG_ALL_SAME        ? 2
               : mode == NxConf::RATIOS_CONFIG_NEUTRAL_APART ? 3
               : mode == NxConf::RATIOS_CONFIG_EACH          ? 5
                                                             : 1;
    // Phase-to-phase ratios have no neutral, so the neutral-apart mode is not listed here and
    // would give 1; changeSensorsValue does not step to it either.
    return mode == NxConf::RATIOS_CONFIG_ALL_SAME ? 2 : mode == NxConf::RATIOS_CONFIG_EACH ? 4 : 1;
}

// The channel a ratio row stands for under the group's mode.
uint8_t voltageChannel(int mode, uint8_t row)
{
    // A shared ratio is kept in channel 0.
    if (mode == NxConf::RATIOS_CONFIG_ALL_SAME)
        return 0;
    // Two rows are shown in this mode: row 2 edits channel 0 for the phases and row 3 edits
    // channel 3 for the neutral.
    if (mode == NxConf::RATIOS_CONFIG_NEUTRAL_APART)
        return row == 2 ? 0 : 3;
    // Needs a row of at least 2: row 1 would wrap round to 255. sensorsEnter turns lower rows away
    // before it asks.
    return uint8_t(row - 2);
}

// Current rows stay tied to their sensor in every mode, so the neutral is row 5 here and not row 3
// as for voltage. With the neutral apart, row 4 leads to channel 0; with one ratio per channel, it
// leads to channel 2.
uint8_t currentChannel(int mode, uint8_t row)
{
    if (mode == NxConf::RATIOS_CONFIG_ALL_SAME)
        return 0;
    if (mode == NxConf::RATIOS_CONFIG_NEUTRAL_APART)
        return row == 5 ? 3 : 0;
    return uint8_t(row - 2);
}

} // namespace

// The pop-up hands its scale over as text. The comparison is case-sensitive, and any other text,
// "K" or an empty string included, counts as the plain unit and not as an error.
NxConf::NxRatiosScale convertScaleString(QString const& text)
{
    if (text == QLatin1String("k"))
        return NxConf::RATIOS_SCALE_KILO;
    if (text == QLatin1String("M"))
        return NxConf::RATIOS_SCALE_MEGA;
    return NxConf::RATIOS_SCALE_UNIT;
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdSensorsRatios()
{
    // Voltage and phase-to-phase share a display, which is why the release handler announces a new
    // sub-menu between them and does not ask for a new display.
    switch (currentSubMenu()) {
    case SUB_CURRENT:
        return NxView::NxDisp::DISPLAY_CONF_RATIO_A;
    case SUB_INVERSION:
        return NxView::NxDisp::DISPLAY_CONF_SENSORS_REVERSE;
    default:
        return NxView::NxDisp::DISPLAY_CONF_RATIOS_VU;
    }
}

QVector<short> NxContextConfiguration::checkWarningsSensorsRatios()
{
    // This page raises no warnings, but m_warnings is shared with the other pages, so entries left
    // by one of them are dropped before the list is returned.
    m_warnings.clear();
    return m_warnings;
}

bool NxContextConfiguration::isEditableSensorsRatios()
{
    // Asked again at each key or touch, since a recording can start while the page is open.
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

void NxContextConfiguration::manageKeyPressedSensorsRatios(NxKey key)
{
    // Navigation keys only report the press; rows and values change on release. Soft keys already
    // set the highlight and the selection here.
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
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        // An open pop-up holds the page, and the key of the page already shown does nothing. The
        // release handler makes the same two tests, so press and release agree.
        if (m_editionMode || target == currentSubMenu())
            return;
        for (uint8_t i = 0; i < 4; ++i)
            highlight(i, i == target);
        const bool editable = isEditableSensorsRatios();
        // Tested before the recording state, so the inversion page gets its first row even during
        // a recording. The other pages then get 0/0, which stands for no selection.
        if (target == SUB_INVERSION) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
        } else if (!editable) {
            m_selectedObjColumn = 0;
            m_selectedObjRow = 0;
        } else if (target == SUB_CURRENT) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConfSensorsRatios const* s = conf->sensorsRatios(false);
            // The mode row is closed at 1:1, so the selection goes to the first editable channel:
            // if that is channel 1, row 3. With no editable channel, row 1 stays.
            if (s->ratiosAConfig().value() == NxConf::RATIOS_CONFIG_ALL_1_1) {
                for (uint8_t i = 0; i < CHANNELS; ++i) {
                    if (s->ratiosAIsEditable(i)) {
                        m_selectedObjRow = uint8_t(i + 2);
                        break;
                    }
                }
            }
        } else {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
        }
        return;
    }
    default:
        return;
    }
}

void NxContextConfiguration::moveSensorsRow(uint8_t subMenu, bool up)
{
    // Worked out in a local copy and stored after the inner block, so the configuration handle is
    // gone before the signal is sent.
    uint8_t row = m_selectedObjRow;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConfSensorsRatios const* s = conf->sensorsRatios(false);
        if (subMenu == SUB_VOLTAGE || subMenu == SUB_PHASE_TO_PHASE) {
            const int mode = subMenu == SUB_VOLTAGE ? s->ratiosVConfig().value() : s->ratiosUConfig().value();
            const uint8_t last = lastRatioRow(subMenu, mode);
            // A last row of 1 leaves only the mode row, so there is nowhere to step.
            if (last > 1)
                row = NxSetupRowStep::steppedRow(row, 1, last, up);
        } else if (subMenu == SUB_CURRENT && row != 0) {
            // -1 means nothing found yet, and each loop stops once a row is found, so their order
            // is the search order: channels above, mode row, then round from the bottom. From row
            // 2 with channels 0 and 3 editable and the mode row closed, the first loop does not
            // run and the last one gives row 5.
            int found = -1;
            if (up) {
                for (int i = int(row) - 3; i >= 0 && found < 0; --i)
                    if (s->ratiosAIsEditable(uint8_t(i)))
                        found = i + 2;
                if (found < 0 && row != 1 && modeRowReachable(s))
                    found = 1;
                for (int i = CHANNELS - 1; i >= 0 && found < 0; --i)
                    if (s->ratiosAIsEditable(uint8_t(i)))
                        found = i + 2;
            } else {
                // row - 1 is the channel below the selected one: row 3 shows channel 1, so the
                // search begins at channel 2. From the mode row it begins at channel 0.
                for (int i = int(row) - 1; i < CHANNELS && found < 0; ++i)
                    if (i >= 0 && s->ratiosAIsEditable(uint8_t(i)))
                        found = i + 2;
                // Past the last channel the selection goes round to the mode row or, if that is
                // closed, to the first editable channel above the starting row. If there is none,
                // the selection stays where it is.
                if (found < 0 && row != 1) {
                    if (modeRowReachable(s))
                        found = 1;
                    else if (row > 2)
                        for (int i = 0; i < int(row) - 2 && found < 0; ++i)
                            if (s->ratiosAIsEditable(uint8_t(i)))
                                found = i + 2;
                }
            }
            if (found > 0)
                row = uint8_t(found);
        } else if (subMenu == SUB_INVERSION) {
            // Row n shows channel n - 1, and rows without a recognised sensor are skipped. A
            // result of 0 means that no row fits, so the old one is kept.
            const uint8_t found = NxSetupRowStep::steppedSelectableRow(
                row, 1, CHANNELS, up, [s](uint8_t next) { return recognised(s, uint8_t(next - 1)); });
            if (found != 0)
                row = found;
        }
    }
    m_selectedObjRow = row;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::changeSensorsValue(uint8_t subMenu, bool right)
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConfSensorsRatios* s = conf->sensorsRatios(false);
    const uint8_t row = m_selectedObjRow;
    if (subMenu == SUB_VOLTAGE && row == 1) {
        const int mode = s->ratiosVConfig().value();
        conf->sensorsRatios(true)->setRatiosVConfig(NxConf::RatiosConfig(NxSetupRowStep::stepped(mode, 1, 4, !right)));
    } else if (subMenu == SUB_PHASE_TO_PHASE && row == 1) {
        const int mode = s->ratiosUConfig().value();
        // Right goes 1, 2, 4 and back to 1, left the other way round. Mode 3, which sets the
        // neutral apart, is left out.
        const int next = right ? (mode == 1 ? 2 : mode == 2 ? 4 : 1) : (mode == 2 ? 1 : mode == 4 ? 2 : 4);
        conf->sensorsRatios(true)->setRatiosUConfig(NxConf::RatiosConfig(next));
    } else if (subMenu == SUB_CURRENT && row == 1) {
        const int mode = s->ratiosAConfig().value();
        // Mode 3 is offered only when the neutral sensor has a programmable ratio. Without one,
        // right goes from 2 to 4 and left from 4 to 2. Mode 1 is not left from here.
        const bool neutral = programmable(s->sensorType(3));
        int next = mode;
        if (right)
            next = mode == 2 ? (neutral ? 3 : 4) : mode == 3 ? 4 : mode == 4 ? 2 : mode;
        else
            next = mode == 2 ? 4 : mode == 3 ? 2 : mode == 4 ? (neutral ? 3 : 2) : mode;
        if (next != mode)
            conf->sensorsRatios(true)->setRatiosAConfig(NxConf::RatiosConfig(next));
    } else if (subMenu == SUB_CURRENT && row >= 2 && row <= 5) {
        const auto channel = uint8_t(row - 2);
        // These options have no pop-up and change at once, for this channel only. The flexible
        // sensor goes round three ranges; the KH70 has two settings, so left and right both swap
        // them.
        if (s->sensorType(channel) == NxConf::SENSOR_TYPE_FLEX) {
            const int range = s->rangeFlex(channel);
            const int next = right ? (range == 1 ? 2 : range == 2 ? 3 : 1) : (range == 1 ? 3 : range == 2 ? 1 : 2);
            conf->sensorsRatios(true)->setRangeFlex(channel, NxConf::NxRangeFlex(next));
        } else if (s->sensorType(channel) == NxConf::SENSOR_TYPE_KH70) {
            conf->sensorsRatios(true)->setTransducerKH70(channel, s->transducerKH70(channel) == NxConf::KH70_100MV_PER_A
                                                                      ? NxConf::KH70_10MV_PER_A
                                                                      : NxConf::KH70_100MV_PER_A);
        }
    }
}

void NxContextConfiguration::sensorsEnter(uint8_t subMenu)
{
    const uint8_t row = m_selectedObjRow;
    // Inversion switches at once, without a pop-up, and comes before the recording test below, so
    // it also works while a recording runs.
    if (subMenu == SUB_INVERSION) {
        if (row >= 1 && row <= CHANNELS) {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            const auto channel = uint8_t(row - 1);
            NxConfSensorsRatios* s = conf->sensorsRatios(true);
            s->setSensorInversion(channel, !s->sensorInversion(channel));
        }
        return;
    }
    // Ratios do not change under a running recording, even on a row selected before it began.
    if (!isEditableSensorsRatios() || row < 2 || row > 5)
        return;
    // The first Enter loads the pop-up from the settings, the second writes it back.
    if (!m_editionMode) {
        bool opened = false;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConfSensorsRatios const* s = conf->sensorsRatios(false);
            if (subMenu == SUB_VOLTAGE || subMenu == SUB_PHASE_TO_PHASE) {
                const int mode = subMenu == SUB_VOLTAGE ? s->ratiosVConfig().value() : s->ratiosUConfig().value();
                const uint8_t channel = voltageChannel(mode, row);
                const NxConf::NxVoltageRatio ratio = subMenu == SUB_VOLTAGE ? s->ratioV(channel) : s->ratioU(channel);
                m_popUpValue->setVoltageRatio(ratio.primary, ratio.secondary, ratio.primaryDividedBySqrt3,
                                              ratio.secondaryDividedBySqrt3, 1, VOLTAGE_PRIMARY_MAX, 1,
                                              VOLTAGE_SECONDARY_MAX, ratio.primaryScale);
                opened = true;
            } else if (subMenu == SUB_CURRENT && programmable(s->sensorType(uint8_t(row - 2)))) {
                // The sensor test uses the row's own channel, while the ratio comes from the
                // channel the mode points to: with the neutral apart, row 3 tests channel 1 but
                // loads channel 0.
                const NxConf::NxCurrentRatio ratio = s->ratioA(currentChannel(s->ratiosAConfig().value(), row));
                m_popUpValue->setCurrentRatio(ratio.primary, ratio.secondary, 1, CURRENT_PRIMARY_MAX);
                opened = true;
            }
        }
        // A current row without a programmable sensor has no ratio to edit, so edit mode must not
        // start.
        if (!opened)
            return;
        m_editionMode = true;
        emit newMenuButtons();
        emit editionModeSelected(true, false);
        emit newPopupValue();
        return;
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConfSensorsRatios* s = conf->sensorsRatios(true);
        if (subMenu == SUB_VOLTAGE || subMenu == SUB_PHASE_TO_PHASE) {
            const NxConf::NxVoltageRatio ratio(m_popUpValue->getPrimaryVoltageRatio(),
                                               m_popUpValue->getPrimaryRootFlag(),
                                               convertScaleString(m_popUpValue->getPrimaryVoltageRatioScale()),
                                               static_cast<unsigned short>(m_popUpValue->getSecondaryVoltageRatio()),
                                               m_popUpValue->getSecondaryRootFlag());
            if (subMenu == SUB_VOLTAGE)
                s->setRatioV(voltageChannel(s->ratiosVConfig().value(), row), ratio);
            else
                s->setRatioU(voltageChannel(s->ratiosUConfig().value(), row), ratio);
        } else if (subMenu == SUB_CURRENT) {
            // Gives the same channel as at opening: while the pop-up is open, left and right move
            // its cursor and cannot change the mode.
            const uint8_t channel = currentChannel(s->ratiosAConfig().value(), row);
            // The pop-up edits only the two numbers, so the scale is carried over from the stored
            // ratio.
            s->setRatioA(channel,
                         NxConf::NxCurrentRatio(m_popUpValue->getPrimaryCurrentRatio(),
                                                static_cast<unsigned short>(m_popUpValue->getSecondaryCurrentRatio()),
                                                s->ratioA(channel).scale));
        }
    }
    m_editionMode = false;
    emit editionModeSelected(false, false);
    emit newMenuButtons();
}

void NxContextConfiguration::manageKeyReleasedSensorsRatios(NxKey key)
{
    const uint8_t subMenu = currentSubMenu();
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        // During a recording neither a digit nor the selection moves, but the release is still
        // signalled below to match the press.
        if (isEditableSensorsRatios()) {
            if (m_editionMode) {
                stepPopUpValue(up);
            } else {
                moveSensorsRow(subMenu, up);
            }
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
        if (m_editionMode) {
            movePopUpCursor(right);
            emit newPopupValue();
        } else if (isEditableSensorsRatios()) {
            changeSensorsValue(subMenu, right);
        }
        if (right)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        // Leaves the pop-up without writing, since only Enter stores its value. A further Back
        // leaves the page.
        if (m_editionMode) {
            emit backKeySelected(false, false);
            m_editionMode = false;
            emit editionModeSelected(false, false);
            emit newMenuButtons();
        } else {
            leavePageOnBack(key);
        }
        return;
    case NxKeyboard::KEY_ENTER:
        sensorsEnter(subMenu);
        emit enterKeySelected(false, false);
        return;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4: {
        const auto target = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (m_editionMode || target == subMenu || m_contextMgr == nullptr)
            return;
        // Done before the selection, because selectFirstEditableSensor reads currentSubMenu() to
        // tell the current page from the inversion page.
        m_contextMgr->appendToHistory(this, QVariant::fromValue(CONFIG_SUBMODE_SENSORS_RATIOS), target, false);
        if (target == SUB_CURRENT || target == SUB_INVERSION) {
            if (isEditableSensorsRatios())
                selectFirstEditableSensor();
            m_contextMgr->sendNewDisplay();
        } else if (subMenu == SUB_VOLTAGE || subMenu == SUB_PHASE_TO_PHASE) {
            // Both share one screen.
            emit newSubMenu();
            emit newMenuButtons();
        } else {
            // Coming from the current or inversion page the screen is a different one, so the
            // whole display is replaced.
            m_contextMgr->sendNewDisplay();
        }
        return;
    }
    default:
        return;
    }
}

// Touches reach the rows the keys reach.
bool NxContextConfiguration::sensorsRowReachable(uint8_t subMenu, uint8_t row)
{
    if (!isEditableSensorsRatios())
        return false;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConfSensorsRatios const* s = conf->sensorsRatios(false);
    switch (subMenu) {
    case SUB_VOLTAGE:
        return row >= 1 && row <= lastRatioRow(subMenu, s->ratiosVConfig().value());
    case SUB_PHASE_TO_PHASE:
        return row >= 1 && row <= lastRatioRow(subMenu, s->ratiosUConfig().value());
    case SUB_CURRENT:
        if (row == 1)
            return modeRowReachable(s);
        return row >= 2 && row <= 5 && s->ratiosAIsEditable(uint8_t(row - 2));
    case SUB_INVERSION:
        return row >= 1 && row <= CHANNELS && recognised(s, uint8_t(row - 1));
    default:
        return false;
    }
}

void NxContextConfiguration::manageObjectPressedSensorsRatios(uint8_t row, uint8_t column)
{
    // A touch must not move the row under an open pop-up, or the next Enter would store the value
    // in another row's channel.
    if (m_editionMode)
        return;
    const uint8_t subMenu = currentSubMenu();
    if (row == m_selectedObjRow) {
        if (subMenu == SUB_INVERSION && column == 2 && row >= 1 && row <= CHANNELS) {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConfSensorsRatios* s = conf->sensorsRatios(false);
            s->setSensorInversion(uint8_t(row - 1), !s->sensorInversion(uint8_t(row - 1)));
        }
        return;
    }
    if (!sensorsRowReachable(subMenu, row))
        return;
    m_selectedObjRow = row;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::selectFirstEditableSensor()
{
    // Stays 0/0, no selection, when no channel qualifies.
    m_selectedObjColumn = 0;
    m_selectedObjRow = 0;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConfSensorsRatios const* s = conf->sensorsRatios(false);
        if (currentSubMenu() == SUB_INVERSION) {
            for (uint8_t i = 0; i < CHANNELS; ++i) {
                if (recognised(s, i)) {
                    m_selectedObjColumn = 2;
                    m_selectedObjRow = uint8_t(i + 1);
                    break;
                }
            }
        } else {
            // The mode row wins once a second recognised programmable sensor turns up. With such
            // sensors on channels 0 and 2, both editable, the loop first picks row 2, then
            // replaces it with row 1 and stops.
            int programmableCount = 0;
            for (uint8_t i = 0; i < CHANNELS; ++i) {
                if (!recognised(s, i))
                    continue;
                const NxConf::NxSensorType type = s->sensorType(i);
                if (programmable(type))
                    ++programmableCount;
                if (s->ratiosAIsEditable(i) && m_selectedObjRow == 0) {
                    m_selectedObjColumn = 2;
                    m_selectedObjRow = uint8_t(i + 2);
                }
                if (programmableCount > 1) {
                    m_selectedObjColumn = 2;
                    m_selectedObjRow = 1;
                    break;
                }
            }
        }
    }
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::updateRatiosConfig(NxConf::NxRatiosConfig config)
{
    Q_UNUSED(config)
    NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
    // The mode can change while another page is open, and that page's selection must not be
    // touched.
    if (!currentPage(&subMode) || subMode != CONFIG_SUBMODE_SENSORS_RATIOS)
        return;
    const bool editable = isEditableSensorsRatios();
    m_selectedObjColumn = editable ? 1 : 0;
    m_selectedObjRow = editable ? 1 : 0;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::updateSensors(NxAcquisition::TSensorsInfos const* infos)
{
    // With no data, or during a recording, the settings stay as they are, yet sensorsUpdated is
    // still sent. The array must hold four entries, one per channel.
    if (infos != nullptr && isEditableSensorsRatios()) {
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConfSensorsRatios* s = conf->sensorsRatios(true);
            for (uint8_t i = 0; i < CHANNELS; ++i) {
                s->setSensorType(i, NxConf::NxSensorType(infos[i].type));
                s->setSensorStatus(i, NxConf::NxSensorStatus(infos[i].status));
            }
        }
        NxConfigSubMode subMode = CONFIG_SUBMODE_GENERAL;
        uint8_t subMenu = 0;
        // The selected row may now belong to a channel whose sensor is gone, so the two pages that
        // list sensors choose again.
        if (currentPage(&subMode, &subMenu) && subMode == CONFIG_SUBMODE_SENSORS_RATIOS &&
            (subMenu == SUB_CURRENT || subMenu == SUB_INVERSION))
            selectFirstEditableSensor();
    }
    emit sensorsUpdated();
}

void NxContextConfiguration::findSimulatedSensor(NxConf::NxConfHookUp* hookUp, NxConfSensorsRatios* sensors)
{
    if (hookUp == nullptr || sensors == nullptr || hookUp->distributionSystem() != NxConf::DISTRIBUTION_3P_3W)
        return;
    uint8_t simulated = 0;
    uint8_t first = 0;
    uint8_t second = 0;
    // Picks the missing channel and the two measured ones: with V2 missing, channels 0 and 2 stand
    // in for channel 1.
    switch (hookUp->missingChannel().value()) {
    case NxConf::MISSING_CHANNEL_V3:
        simulated = 2, first = 0, second = 1;
        break;
    case NxConf::MISSING_CHANNEL_V1:
        simulated = 0, first = 1, second = 2;
        break;
    case NxConf::MISSING_CHANNEL_V2:
        simulated = 1, first = 0, second = 2;
        break;
    default:
        return;
    }
    const NxConf::NxCurrentRatio ratio = sensors->ratioA(first);
    const NxConf::NxCurrentRatio other = sensors->ratioA(second);
    // A real sensor on the missing channel is never overwritten, and the two measured ones must
    // agree in type and ratio, or there would be no single value to copy. 100/5 beside 200/5
    // therefore simulates nothing.
    if (!recognised(sensors, first) || !recognised(sensors, second) || recognised(sensors, simulated) ||
        sensors->sensorType(first) != sensors->sensorType(second) || ratio.primary != other.primary ||
        ratio.secondary != other.secondary)
        return;
    // Copying from the first sensor is enough, as the second was just found equal. The status
    // keeps the channel apart from a scanned one.
    sensors->setSensorType(simulated, sensors->sensorType(first));
    sensors->setSensorStatus(simulated, NxConf::SENSOR_STATUS_SIMULATED);
    sensors->setRatioA(simulated, ratio);
}

void NxContextConfiguration::updateSimulatedSensor()
{
    // Queued: the wiring settings that sent the change may be gone by now, so the sender is
    // only compared with the live ones before it is used.
    QObject* from = sender();
    // sender() is null when this is called directly and not through a signal. The locator is asked
    // whether a configuration exists before one is fetched.
    if (from == nullptr || !Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided())
        return;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    if (static_cast<QObject*>(conf->hookUp(false)) != from)
        return;
    auto* hookUp = qobject_cast<NxConf::NxConfHookUp*>(from);
    if (hookUp == nullptr)
        return;
    findSimulatedSensor(hookUp, conf->sensorsRatios(true));
}

} // namespace NxCtx
