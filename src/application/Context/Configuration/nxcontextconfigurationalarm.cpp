// The alarm pages of the configuration context: the list of the 40 alarm slots (activation,
// definition through the alarm pop-up, e-mail and SMS notification) and the alarm quick start.
// While an alarm or a monitoring recording runs, an enabled slot can neither be disabled nor
// redefined; the same handlers serve the alarms of a monitoring profile being edited.

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxnavigationkeys.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxsetuprowstep.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <algorithm>
#include <cmath>

namespace NxCtx {

namespace NxAlarmPage {

using NxKeyboard::NxKey;

constexpr uint8_t SUB_LIST = 0;
constexpr uint8_t SUB_QUICK_START = 1;
constexpr uint8_t ROWS = 5;
constexpr uint8_t SUB_PAGES = 8;
constexpr uint8_t QUICK_START_ROWS = 3;
constexpr uint8_t QUICK_START_NAME_ROW = 3;
constexpr uint8_t COLUMN_ACTIVATION = 1;
constexpr uint8_t COLUMN_DEFINITION = 2;
constexpr uint8_t COLUMN_MAIL = 3;
constexpr uint8_t COLUMN_SMS = 4;
constexpr unsigned int MAX_COUNT_MINIMUM = 1;
constexpr unsigned int MAX_COUNT_MAXIMUM = 20000;

double powerOfTen(unsigned precision)
{
    return std::pow(10.0, double(precision));
}

} // namespace NxAlarmPage

using NxKeyboard::NxKey;

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdAlarm()
{
    switch (currentSubMenu()) {
    case NxAlarmPage::SUB_LIST:
        return NxView::NxDisp::DISPLAY_CONF_ALARM;
    case NxAlarmPage::SUB_QUICK_START:
        return NxView::NxDisp::DISPLAY_CONF_ALARM_QUICK_START;
    default:
        return NxView::NxDisp::DISPLAY_NONE;
    }
}

QVector<short> NxContextConfiguration::checkWarningsAlarm()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedAlarm(NxKey key)
{
    switch (currentSubMenu()) {
    case NxAlarmPage::SUB_LIST:
        manageKeyPressedAlarmStart(key);
        break;
    case NxAlarmPage::SUB_QUICK_START:
        manageKeyPressedAlarmQuickstart(key);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageKeyReleasedAlarm(NxKey key)
{
    switch (currentSubMenu()) {
    case NxAlarmPage::SUB_LIST:
        manageKeyReleasedAlarmStart(key);
        break;
    case NxAlarmPage::SUB_QUICK_START:
        manageKeyReleasedAlarmQuickstart(key);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedAlarm(uint8_t row, uint8_t column)
{
    switch (currentSubMenu()) {
    case NxAlarmPage::SUB_LIST:
        manageObjectPressedAlarmStart(row, column);
        break;
    case NxAlarmPage::SUB_QUICK_START:
        manageObjectPressedAlarmQuickstart(row, column);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::alarmKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    switch (currentSubMenu()) {
    case NxAlarmPage::SUB_LIST:
        alarmStartKeyForwardingCheck(key, action);
        break;
    case NxAlarmPage::SUB_QUICK_START:
        alarmQuickstartKeyForwardingCheck(key, action);
        break;
    default:
        break;
    }
}

// ---- recording status and cell tests ----

bool NxContextConfiguration::alarmPagesLocked() const
{
    return getAlarmRecordingStatus() || getMonitorRecordingStatus() ||
           (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected());
}

int NxContextConfiguration::alarmSlot(uint8_t row) const
{
    // Row 0 (no configurable slot on the sub-page) and rows or sub-pages past the table act
    // on no slot: the 8-bit index would otherwise name one the user does not see.
    if (row < 1 || row > NxAlarmPage::ROWS || m_subPage < 1 || m_subPage > NxAlarmPage::SUB_PAGES)
        return -1;
    const int slot = (row - 1) + (m_subPage - 1) * NxAlarmPage::ROWS;
    return slot < NxConf::NxConfAlarm::SLOT_COUNT ? slot : -1;
}

NxConf::NxAlarmParameters NxContextConfiguration::alarmParameters(int slot) const
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    return m_contextMgr->getRelevantConfAlarm(conf, false)->getAlarmParameters(static_cast<unsigned char>(slot));
}

NxRecordingStatus NxContextConfiguration::alarmRecordingStatus() const
{
    return m_contextMgr != nullptr ? m_contextMgr->getRecordingStatus(NxCamp::NxCampaignType(1)) : RECORDING_NOT_READY;
}

bool NxContextConfiguration::isEditableAlarmActivation(int slot) const
{
    if (slot < 0 || m_contextMgr == nullptr)
        return false;
    const NxRecordingStatus status = alarmRecordingStatus();
    const NxConf::NxAlarmParameters parameters = alarmParameters(slot);
    const bool empty = parameters.getType() == NxConf::ALARM_MEAS_END;
    if (status == RECORDING_IDLE)
        return !empty;
    if (status == RECORDING_STANDBY || status == RECORDING_IN_PROGRESS)
        return !empty && !parameters.getEnable();
    return false;
}

bool NxContextConfiguration::isEditableAlarmConfiguration(int slot) const
{
    if (slot < 0 || m_contextMgr == nullptr)
        return false;
    const NxRecordingStatus status = alarmRecordingStatus();
    if (status == RECORDING_IDLE)
        return true;
    if (status == RECORDING_STANDBY || status == RECORDING_IN_PROGRESS)
        return !alarmParameters(slot).getEnable();
    return false;
}

bool NxContextConfiguration::isEditableAlarmNotification(int slot) const
{
    return slot >= 0 && !getMonitorRecordingStatus();
}

uint8_t NxContextConfiguration::nextSelectedObjRowAlarm(uint8_t column, uint8_t row, uint8_t key) const
{
    if (column < NxAlarmPage::COLUMN_ACTIVATION || column > NxAlarmPage::COLUMN_SMS)
        return 0;
    return NxSetupRowStep::steppedSelectableRow(row, 1, NxAlarmPage::ROWS, key == NxKeyboard::KEY_UP,
                                                [&](uint8_t next) {
                                                    if (column >= NxAlarmPage::COLUMN_MAIL)
                                                        return true;
                                                    const int slot = alarmSlot(next);
                                                    return column == NxAlarmPage::COLUMN_ACTIVATION
                                                               ? isEditableAlarmActivation(slot)
                                                               : isEditableAlarmConfiguration(slot);
                                                });
}

// ---- alarm list ----

void NxContextConfiguration::alarmStartKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    if (alarmPagesLocked()) {
        const bool passes = (key >= NxKeyboard::KEY_UP && key <= NxKeyboard::KEY_RIGHT) ||
                            key == NxKeyboard::KEY_ENTER ||
                            (key >= NxKeyboard::KEY_MENU_2 && key <= NxKeyboard::KEY_MENU_4);
        if (!passes)
            return;
    }
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedAlarmStart(key);
    else
        manageKeyReleasedAlarmStart(key);
}

void NxContextConfiguration::manageKeyPressedAlarmStart(NxKey key)
{
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    if (key < NxKeyboard::KEY_MENU_2 || key > NxKeyboard::KEY_MENU_4)
        return;
    const auto menu = uint8_t(key - NxKeyboard::KEY_MENU_1);
    if (m_editionMode) {
        if (m_popUpValue->selectedMenu() != menu) {
            m_popUpValue->setSelectedMenu(menu);
            emit newMenuButtons();
        }
        return;
    }
    if (key == NxKeyboard::KEY_MENU_2) {
        if (displayId() == NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS)
            return;
        highlight(1, true);
        highlight(0, false);
        m_selectedObjRow = 1;
        return;
    }
    highlight(menu, true);
}

void NxContextConfiguration::manageKeyReleasedAlarmStart(NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN:
        if (m_editionMode) {
            stepPopUpValue(key == NxKeyboard::KEY_UP);
        } else {
            m_selectedObjRow = nextSelectedObjRowAlarm(m_selectedObjColumn, m_selectedObjRow, uint8_t(key));
            emit newObjectSelected(0, 0);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            if (right)
                m_popUpValue->selectNext();
            else
                m_popUpValue->selectPrevious();
        } else {
            const int slot = alarmSlot(m_selectedObjRow);
            const uint8_t first = isEditableAlarmActivation(slot)     ? NxAlarmPage::COLUMN_ACTIVATION
                                  : isEditableAlarmConfiguration(slot) ? NxAlarmPage::COLUMN_DEFINITION
                                                                       : NxAlarmPage::COLUMN_MAIL;
            const uint8_t column = m_selectedObjColumn;
            if (right)
                m_selectedObjColumn = column >= NxAlarmPage::COLUMN_MAIL ? first : std::max<uint8_t>(first, column + 1);
            else
                m_selectedObjColumn = column <= first ? NxAlarmPage::COLUMN_MAIL : uint8_t(column - 1);
        }
        emit newObjectSelected(0, 0);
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
        alarmStartEnter();
        return;
    case NxKeyboard::KEY_MENU_2:
        if (!m_editionMode && displayId() != NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS)
            showPage(CONFIG_SUBMODE_ALARM, NxAlarmPage::SUB_QUICK_START);
        return;
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
        if (!m_editionMode)
            changeAlarmSubPage(key == NxKeyboard::KEY_MENU_4);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::changeAlarmSubPage(bool up)
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr->keyboard();
    if (keyboard != nullptr)
        keyboard->release();
    // Up turns to the next sub-page.
    m_subPage = NxSetupRowStep::steppedRow(m_subPage, 1, NxAlarmPage::SUB_PAGES, !up);
    m_contextMgr->sendNewDisplay();
    // Each soft key lets go of its own button.
    highlight(up ? 3 : 2, false);
    m_selectedObjColumn = NxAlarmPage::COLUMN_DEFINITION;
    m_selectedObjRow = nextSelectedObjRowAlarm(NxAlarmPage::COLUMN_DEFINITION, 0, NxKeyboard::KEY_DOWN);
    emit newObjectSelected(0, 0);
    if (keyboard != nullptr)
        keyboard->grab();
}

void NxContextConfiguration::alarmStartEnter()
{
    const int slot = alarmSlot(m_selectedObjRow);
    if (slot < 0)
        return;
    const auto index = static_cast<unsigned char>(slot);
    switch (m_selectedObjColumn) {
    case NxAlarmPage::COLUMN_ACTIVATION: {
        if (!isEditableAlarmActivation(slot))
            return;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfAlarm* alarm = m_contextMgr->getRelevantConfAlarm(conf, true);
            NxConf::NxAlarmParameters parameters = alarm->getAlarmParameters(index);
            parameters.setEnable(!parameters.getEnable());
            alarm->setAlarmParameters(index, parameters);
        }
        if (!isEditableAlarmConfiguration(slot)) {
            m_selectedObjColumn = NxAlarmPage::COLUMN_MAIL;
            emit newObjectSelected(0, 0);
        }
        return;
    }
    case NxAlarmPage::COLUMN_DEFINITION:
        if (!m_editionMode) {
            if (!isEditableAlarmConfiguration(slot))
                return;
            NxConf::NxAlarmParameters parameters;
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                m_popUpValue->powerFactorSymbol = conf->rtValues(false)->powerFactorSymbol();
                parameters = m_contextMgr->getRelevantConfAlarm(conf, false)->getAlarmParameters(index);
            }
            const NxConf::NxAlarmMeasurement type = parameters.getType();
            m_popUpValue->setAlarm(
                type, parameters.getHarmonicOrder(), parameters.getFrameType(), parameters.getChannelConfig(),
                parameters.getComparatorType(),
                NxPopUpValue::alarmThresholdUnits(parameters.getTriggeringThreshold(),
                                                  NxTools::NxAlarm::getThresholdPrecision(type)),
                parameters.getTriggeringThresholdPrefix(), NxTools::NxAlarm::getThresholdUnit(type),
                parameters.getHysteresis(), parameters.getMinimumDuration(), parameters.getMinimumDurationUnit());
            m_editionMode = true;
        } else {
            m_editionMode = false;
            // A slot enabled meanwhile (a remote command) keeps its definition.
            if (isEditableAlarmConfiguration(slot))
                storeAlarmDefinition(index);
        }
        emit newMenuButtons();
        emit editionModeSelected(m_editionMode, false);
        if (m_editionMode)
            emit newPopupValue();
        return;
    case NxAlarmPage::COLUMN_MAIL:
    case NxAlarmPage::COLUMN_SMS: {
        if (!isEditableAlarmNotification(slot))
            return;
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfAlarm* alarm = m_contextMgr->getRelevantConfAlarm(conf, true);
        NxConf::NxAlarmParameters parameters = alarm->getAlarmParameters(index);
        if (m_selectedObjColumn == NxAlarmPage::COLUMN_MAIL)
            parameters.setSendMailOnAlarm(!parameters.getSendMailOnAlarm());
        else
            parameters.setSendSmsOnAlarm(!parameters.getSendSmsOnAlarm());
        alarm->setAlarmParameters(index, parameters);
        return;
    }
    default:
        return;
    }
}

void NxContextConfiguration::storeAlarmDefinition(unsigned char slot)
{
    NxPopUpValue const& value = *m_popUpValue;
    const NxConf::NxAlarmMeasurement type = value.getAlarmType();
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfAlarm* alarm = m_contextMgr->getRelevantConfAlarm(conf, true);
    // A new definition starts disabled and keeps only the e-mail choice of the slot.
    NxConf::NxAlarmParameters parameters;
    parameters.setEnable(false);
    parameters.setSendMailOnAlarm(alarm->getAlarmParameters(slot).getSendMailOnAlarm());
    parameters.setType(type);
    parameters.setChannelConfig(value.getAlarmTarget());
    parameters.setFrameType(value.getAlarmPeriod());
    parameters.setHarmonicOrder(value.getAlarmHarmonic());
    parameters.setComparatorType(value.getAlarmInequality());
    parameters.setTriggeringThreshold(
        float(double(value.getAlarmThreshold()) /
              NxAlarmPage::powerOfTen(NxTools::NxAlarm::getThresholdPrecision(type))));
    parameters.setTriggeringThresholdPrefix(value.getAlarmThresholdUnitPrefix());
    parameters.setMinimumDuration(value.getAlarmDuration());
    parameters.setMinimumDurationUnit(value.getAlarmDurationUnit());
    parameters.setHysteresis(value.getAlarmHysteresis());
    if (alarm->setAlarmParameters(slot, parameters) != 0)
        NX_WARN(m_logger, "alarm {}: definition refused by the alarm settings", int(slot) + 1);
}

void NxContextConfiguration::manageObjectPressedAlarmStart(uint8_t row, uint8_t column)
{
    const int slot = alarmSlot(row);
    if (slot < 0)
        return;
    if (row == m_selectedObjRow && column == m_selectedObjColumn) {
        const bool acts = (column == NxAlarmPage::COLUMN_ACTIVATION && isEditableAlarmActivation(slot)) ||
                          ((column == NxAlarmPage::COLUMN_MAIL || column == NxAlarmPage::COLUMN_SMS) &&
                           isEditableAlarmNotification(slot));
        if (acts)
            dispatchKey(NxKeyboard::KEY_ENTER, KEY_ACTION_RELEASED);
        return;
    }
    bool selected = false;
    if (column == NxAlarmPage::COLUMN_MAIL || column == NxAlarmPage::COLUMN_SMS)
        selected = isEditableAlarmNotification(slot);
    else if (column == NxAlarmPage::COLUMN_DEFINITION)
        selected = isEditableAlarmConfiguration(slot);
    else if (column == NxAlarmPage::COLUMN_ACTIVATION)
        selected = isEditableAlarmActivation(slot);
    if (selected) {
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
    } else if (isEditableAlarmConfiguration(slot)) {
        m_selectedObjRow = row;
        m_selectedObjColumn = NxAlarmPage::COLUMN_DEFINITION;
    } else {
        return;
    }
    emit newObjectSelected(0, 0);
}

// ---- quick start ----

void NxContextConfiguration::alarmQuickstartKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    if (alarmPagesLocked() && key != NxKeyboard::KEY_MENU_1)
        return;
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedAlarmQuickstart(key);
    else
        manageKeyReleasedAlarmQuickstart(key);
}

void NxContextConfiguration::manageKeyPressedAlarmQuickstart(NxKey key)
{
    if (NxNavigationKeys::isNavigation(key)) {
        NxNavigationKeys::emitNavigation(this, key, true);
        return;
    }
    const bool nameRow = m_selectedObjRow == NxAlarmPage::QUICK_START_NAME_ROW;
    switch (key) {
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode) {
            highlight(0, true);
            highlight(1, false);
            m_selectedObjColumn = 2;
            m_selectedObjRow = 1;
            m_subPage = 1;
        }
        return;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4: {
        if (!m_editionMode)
            return;
        const auto menu = uint8_t(key - NxKeyboard::KEY_MENU_1);
        if (m_popUpValue->selectedMenu() != menu) {
            m_popUpValue->setSelectedMenu(menu);
            emit newMenuButtons();
        }
        if (nameRow)
            highlight(menu, true);
        return;
    }
    case NxKeyboard::KEY_MENU_5:
        if (m_editionMode && nameRow)
            highlight(4, true);
        return;
    default:
        return;
    }
}

void NxContextConfiguration::manageKeyReleasedAlarmQuickstart(NxKey key)
{
    const uint8_t row = m_selectedObjRow;
    const bool valueRow = row == 1 || row == 2;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (!m_editionMode) {
            m_selectedObjRow = NxSetupRowStep::steppedRow(row, 1, NxAlarmPage::QUICK_START_ROWS, up);
            emit newObjectSelected(0, 0);
        } else if (valueRow) {
            stepPopUpValue(up);
        }
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        if (m_editionMode && valueRow)
            movePopUpCursor(key == NxKeyboard::KEY_RIGHT);
        NxNavigationKeys::emitNavigation(this, key, false);
        return;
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
        alarmQuickstartEnter();
        return;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_ALARM, NxAlarmPage::SUB_LIST);
        return;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        // Soft keys 3 and 4 have no button here outside edition: they do nothing.
        if (!m_editionMode || row != NxAlarmPage::QUICK_START_NAME_ROW)
            return;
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

void NxContextConfiguration::alarmQuickstartEnter()
{
    const uint8_t row = m_selectedObjRow;
    if (row == NxAlarmPage::QUICK_START_NAME_ROW) {
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
        return;
    }
    if (row != 1 && row != 2)
        return;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (!m_editionMode) {
            NxConf::NxConfAlarmQuickstart* quick = conf->alarmQuickstart(false);
            if (row == 1)
                m_popUpValue->setDuration(quick->duration(), quick->durationUnit());
            else
                m_popUpValue->setNumber(quick->maxCount(), NxAlarmPage::MAX_COUNT_MINIMUM,
                                        NxAlarmPage::MAX_COUNT_MAXIMUM, QString());
        } else {
            NxConf::NxConfAlarmQuickstart* quick = conf->alarmQuickstart(true);
            if (row == 1) {
                quick->setDuration(m_popUpValue->getDuration());
                quick->setDurationUnit(m_popUpValue->getDurationUnit());
            } else {
                quick->setMaxCount(static_cast<unsigned short>(
                    std::min<unsigned int>(m_popUpValue->getNumber(), NxAlarmPage::MAX_COUNT_MAXIMUM)));
            }
        }
    }
    m_editionMode = !m_editionMode;
    emit newMenuButtons();
    emit editionModeSelected(m_editionMode, false);
    if (m_editionMode)
        emit newPopupValue();
}

void NxContextConfiguration::manageObjectPressedAlarmQuickstart(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    if (row < 1 || row > NxAlarmPage::QUICK_START_ROWS || row == m_selectedObjRow)
        return;
    m_selectedObjRow = row;
    emit newObjectSelected(0, 0);
}

} // namespace NxCtx
