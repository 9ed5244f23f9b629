// The monitoring pages of the configuration context: the choice of the profile being edited,
// the monitoring quick start, the profile's overview with its links, and the profile's own
// alarm, transient and trend pages, which the recording pages' handlers edit. A read-only
// factory profile can be browsed and copied, not changed.

#include "Common/nxfmt.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxnavigationkeys.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <initializer_list>

namespace NxCtx {

// The overview's row reached by up and down from each row (0 to 5) in each column: column 1
// holds rows 1, 2, 4 and 5, column 2 rows 1 and 4.
const uint8_t tuc_g_overviewCol1Previous[6] = {0, 5, 1, 1, 2, 4};
const uint8_t tuc_g_overviewCol1Next[6] = {0, 2, 4, 5, 5, 1};
const uint8_t tuc_g_overviewCol2Previous[6] = {0, 4, 4, 4, 1, 1};
const uint8_t tuc_g_overviewCol2Next[6] = {0, 4, 4, 4, 1, 1};

namespace {

using NxKeyboard::NxKey;

constexpr uint8_t MONITOR_PAGE_SELECTION = 0;
constexpr uint8_t MONITOR_PAGE_QUICK_START = 1;
constexpr uint8_t MONITOR_PAGE_OVERVIEW = 2;
constexpr uint8_t MONITOR_PAGE_ALARMS = 3;
constexpr uint8_t MONITOR_PAGE_TRANSIENT_A = 4;
constexpr uint8_t MONITOR_PAGE_SURGE = 5;
constexpr uint8_t MONITOR_PAGE_TRANSIENT_V = 6;
constexpr uint8_t MONITOR_PAGE_TREND = 7;
constexpr uint8_t MONITOR_PAGE_QUICK_START_ROWS = 3;

constexpr short WARNING_PROFILE_INCONSISTENT = 220;
constexpr short WARNING_PROFILE_NOT_COPIED = 221;
constexpr short WARNING_PROFILE_NOT_DELETED = 223;

bool monitorKeyIn(NxKey key, std::initializer_list<NxKey> keys)
{
    for (NxKey k : keys)
        if (k == key)
            return true;
    return false;
}

bool monitorBusy()
{
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

} // namespace

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMonitor()
{
    switch (currentSubMenu()) {
    case MONITOR_PAGE_SELECTION:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION;
    case MONITOR_PAGE_QUICK_START:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_QUICK_START;
    case MONITOR_PAGE_OVERVIEW:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_OVERVIEW;
    case MONITOR_PAGE_ALARMS:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS;
    case MONITOR_PAGE_TRANSIENT_A:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A;
    case MONITOR_PAGE_SURGE:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE;
    case MONITOR_PAGE_TRANSIENT_V:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V;
    case MONITOR_PAGE_TREND:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TREND_MEAS;
    default:
        return NxView::NxDisp::DISPLAY_NONE;
    }
}

QVector<short> NxContextConfiguration::checkWarningsMonitor()
{
    m_warnings.clear();
    return m_warnings;
}

bool NxContextConfiguration::isEditableMonitor()
{
    const bool writeProtected = m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected();
    if (writeProtected)
        return false;
    // The selection and overview pages are not "relevant" displays: the profile's own flag.
    bool readOnly = true;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (!conf->getRoAttrConfigBeingEditable(readOnly))
            readOnly = true;
    }
    return !readOnly && !monitorBusy();
}

bool NxContextConfiguration::clearDeleteStatus()
{
    if (!m_deleteSelected)
        return false;
    m_deleteSelected = false;
    highlight(6, false);
    emit deleteRequested(false);
    return true;
}

// ---- routing ----

void NxContextConfiguration::manageKeyPressedMonitor(NxKey key)
{
    monitorKeyForwardingCheck(key, KEY_ACTION_PRESSED);
}

void NxContextConfiguration::manageKeyReleasedMonitor(NxKey key)
{
    monitorKeyForwardingCheck(key, KEY_ACTION_RELEASED);
}

void NxContextConfiguration::monitorKeyForwardingCheck(NxKey key, NxKeyAction action)
{
    const uint8_t subMenu = currentSubMenu();
    bool passes = true;
    bool locked = false;
    const bool sectionLocked =
        getMonitorRecordingStatus() || (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected());
    switch (subMenu) {
    case MONITOR_PAGE_SELECTION:
        locked = !isEditableMonitor() && !m_editionMode;
        passes = !locked || monitorKeyIn(key, {NxKeyboard::KEY_LEFT, NxKeyboard::KEY_RIGHT, NxKeyboard::KEY_BACK,
                                               NxKeyboard::KEY_ENTER, NxKeyboard::KEY_MENU_2, NxKeyboard::KEY_MENU_3,
                                               NxKeyboard::KEY_MENU_4, NxKeyboard::KEY_MENU_5, NxKeyboard::KEY_MENU_6});
        break;
    case MONITOR_PAGE_QUICK_START:
        passes = !monitorBusy() || key == NxKeyboard::KEY_MENU_1;
        break;
    case MONITOR_PAGE_OVERVIEW:
        passes = !monitorBusy() || key != NxKeyboard::KEY_MENU_7;
        break;
    case MONITOR_PAGE_ALARMS:
        passes = !sectionLocked || monitorKeyIn(key, {NxKeyboard::KEY_MENU_3, NxKeyboard::KEY_MENU_4});
        break;
    case MONITOR_PAGE_TRANSIENT_A:
        passes = !sectionLocked || monitorKeyIn(key, {NxKeyboard::KEY_MENU_3, NxKeyboard::KEY_MENU_5});
        break;
    case MONITOR_PAGE_SURGE:
        passes = !sectionLocked || key == NxKeyboard::KEY_MENU_1;
        break;
    case MONITOR_PAGE_TRANSIENT_V:
        passes = !sectionLocked || monitorKeyIn(key, {NxKeyboard::KEY_MENU_4, NxKeyboard::KEY_MENU_5});
        break;
    case MONITOR_PAGE_TREND: {
        const bool trendLocked =
            monitorBusy() || (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected());
        passes = !trendLocked || monitorKeyIn(key, {NxKeyboard::KEY_MENU_3, NxKeyboard::KEY_MENU_4});
        break;
    }
    default:
        return;
    }
    if (!passes)
        return;
    const bool pressed = action == KEY_ACTION_PRESSED;
    switch (subMenu) {
    case MONITOR_PAGE_SELECTION:
        pressed ? manageKeyPressedMonitorSelection(key) : manageKeyReleasedMonitorSelection(key);
        return;
    case MONITOR_PAGE_QUICK_START:
        pressed ? manageKeyPressedMonitorQuickstart(key) : manageKeyReleasedMonitorQuickstart(key);
        return;
    case MONITOR_PAGE_OVERVIEW:
        pressed ? manageKeyPressedMonitorOverview(key) : manageKeyReleasedMonitorOverview(key);
        return;
    case MONITOR_PAGE_ALARMS:
        pressed ? manageKeyPressedAlarmStart(key) : manageKeyReleasedAlarmStart(key);
        break;
    case MONITOR_PAGE_TRANSIENT_A:
        pressed ? manageKeyPressedTransientClassic(key, true) : manageKeyReleasedMonitorTransientClassicA(key);
        break;
    case MONITOR_PAGE_SURGE:
        pressed ? manageKeyPressedTransientSurge(key) : manageKeyReleasedMonitorTransientSurge(key);
        break;
    case MONITOR_PAGE_TRANSIENT_V:
        pressed ? manageKeyPressedTransientClassic(key, false) : manageKeyReleasedMonitorTransientClassicV(key);
        break;
    case MONITOR_PAGE_TREND:
        pressed ? manageKeyPressedTrendStart(key) : manageKeyReleasedTrendStart(key);
        break;
    default:
        break;
    }
    if (!pressed)
        writeEditedMonitorProfile();
}

void NxContextConfiguration::writeEditedMonitorProfile()
{
    // The pool writes the profile back only on a rescan or when it goes: each change is
    // written now, so a page change or a power cut loses nothing.
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    bool readOnly = true;
    if (conf->getRoAttrConfigBeingEditable(readOnly) && !readOnly)
        conf->writeEditableConfigMonitor();
}

void NxContextConfiguration::manageObjectPressedMonitor(uint8_t row, uint8_t column)
{
    const uint8_t subMenu = currentSubMenu();
    switch (subMenu) {
    case MONITOR_PAGE_SELECTION:
        manageObjectPressedMonitorSelection(row, column);
        return;
    case MONITOR_PAGE_QUICK_START:
        manageObjectPressedMonitorQuickstart(row, column);
        return;
    case MONITOR_PAGE_OVERVIEW:
        manageObjectPressedMonitorOverview(row, column);
        return;
    default:
        break;
    }
    // The section pages take no touch while their profile is locked.
    if (getMonitorRecordingStatus() || (m_contextMgr != nullptr && m_contextMgr->isRelevantConfWriteProtected()))
        return;
    switch (subMenu) {
    case MONITOR_PAGE_ALARMS:
        manageObjectPressedAlarmStart(row, column);
        break;
    case MONITOR_PAGE_TRANSIENT_A:
    case MONITOR_PAGE_SURGE:
    case MONITOR_PAGE_TRANSIENT_V: {
        const TransientPage page = subMenu == MONITOR_PAGE_TRANSIENT_A ? TransientPage::Current
                                   : subMenu == MONITOR_PAGE_SURGE     ? TransientPage::Surge
                                                                  : TransientPage::Voltage;
        if (row > transientLastRow(page) || (row == m_selectedObjRow && column == m_selectedObjColumn))
            return;
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
        break;
    }
    case MONITOR_PAGE_TREND:
        manageObjectPressedTrendStart(row, column);
        break;
    default:
        return;
    }
    writeEditedMonitorProfile();
}

// ---- deletion of the profile being edited ----

// Soft key 7 released outside edition mode.
void NxContextConfiguration::toggleMonitorDeleteRequest()
{
    if (isEditableMonitor() && !m_deleteSelected) {
        m_deleteSelected = true;
        emit deleteRequested(true);
    } else {
        clearDeleteStatus();
    }
}

// Enter released outside edition mode; true when a profile file was removed.
bool NxContextConfiguration::confirmMonitorDeletion()
{
    if (!clearDeleteStatus())
        return false;
    bool removed = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxMonitorConfigInfo info(QString(), true, QDateTime());
        removed = conf->getDescrConfigBeingEditable(info) && conf->removeMonitorConfigFile(info.getPathname());
    }
    if (!removed) {
        addWarning(WARNING_PROFILE_NOT_DELETED);
        emit newWarnings();
    }
    return removed;
}

void NxContextConfiguration::leaveMonitorEdition(bool back)
{
    m_editionMode = false;
    if (back)
        emit backKeySelected(false, false);
    emit editionModeSelected(false, !back);
    emit newMenuButtons();
}

void NxContextConfiguration::emitMonitorNavigation(NxKey key, bool pressed)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit upKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_DOWN:
        emit downKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_BACK:
        emit backKeySelected(pressed, false);
        break;
    default:
        break;
    }
}

// ---- selection page ----

void NxContextConfiguration::manageKeyPressedMonitorSelection(NxKey key)
{
    m_warnings.clear();
    if (m_deleteSelected) {
        if (key == NxKeyboard::KEY_ENTER)
            emit enterKeySelected(true, false);
        emit newWarnings();
        return;
    }
    const bool editable = isEditableMonitor();
    if (NxNavigationKeys::isNavigation(key)) {
        emitMonitorNavigation(key, true);
    } else if (key == NxKeyboard::KEY_MENU_1 || key == NxKeyboard::KEY_MENU_2 || key == NxKeyboard::KEY_MENU_3) {
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        const uint8_t own = uint8_t(key - NxKeyboard::KEY_MENU_1);
        for (uint8_t b = 0; b < 3; ++b)
            highlight(b, b == own);
    } else if (key == NxKeyboard::KEY_MENU_4) {
        if (m_editionMode)
            highlight(3, true);
    } else if (key == NxKeyboard::KEY_MENU_5) {
        highlight(4, true);
    } else if (key == NxKeyboard::KEY_MENU_6 || key == NxKeyboard::KEY_MENU_7) {
        if (editable && !m_editionMode)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
    }
    emit newWarnings();
}

void NxContextConfiguration::tellMonitorProfileShown()
{
    NxConf::NxRefusedAlarmSlots refused;
    QString name;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        refused = conf->refusedSlotsBeingEdited();
        conf->getNameConfigBeingEditable(name);
    }
    if (NxContextProfile* profile = m_contextMgr != nullptr ? m_contextMgr->contextProfile() : nullptr)
        profile->tellRefusedAlarmSlots(refused, fmt::format("the monitoring profile {}", name),
                                       QStringLiteral(" (%1)").arg(name));
}

void NxContextConfiguration::manageKeyReleasedMonitorSelection(NxKey key)
{
    if (m_deleteSelected && key != NxKeyboard::KEY_ENTER) {
        clearDeleteStatus();
        return;
    }
    switch (key) {
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        if (!m_editionMode) {
            bool changed = false;
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                changed = key == NxKeyboard::KEY_LEFT ? conf->editPreviousMonitorConfigFile()
                                                      : conf->editNextMonitorConfigFile();
            }
            if (!changed) {
                addWarning(WARNING_PROFILE_INCONSISTENT);
                emit newWarnings();
            } else {
                tellMonitorProfileShown();
            }
            emit newMenuButtons();
        }
        emitMonitorNavigation(key, false);
        break;
    case NxKeyboard::KEY_BACK:
        if (m_editionMode)
            leaveMonitorEdition(true);
        else if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        break;
    case NxKeyboard::KEY_ENTER:
        if (m_editionMode) {
            emit enterKeySelected(false, false);
            leaveMonitorEdition(false);
        } else {
            confirmMonitorDeletion();
        }
        break;
    case NxKeyboard::KEY_MENU_1:
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        if (m_editionMode) {
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
        } else if (key == NxKeyboard::KEY_MENU_2) {
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_QUICK_START);
        } else if (key == NxKeyboard::KEY_MENU_3) {
            m_selectedColumn = 1;
            m_selectedRow = 1;
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_OVERVIEW);
        } else if (key == NxKeyboard::KEY_MENU_5) {
            uint16_t editable = 0;
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                editable = conf->getNumberOfEditableConfigs();
            }
            if (editable < NxConf::NxMonitorConfigPool::MAX_EDITABLE_CONFIGS) {
                m_editionMode = true;
                emit editionModeSelected(true, true);
            } else {
                addWarning(WARNING_PROFILE_NOT_COPIED);
                emit newWarnings();
            }
        }
        break;
    case NxKeyboard::KEY_MENU_6:
        if (!m_editionMode && isEditableMonitor()) {
            m_editionMode = true;
            emit editionModeSelected(true, false);
        }
        break;
    case NxKeyboard::KEY_MENU_7:
        if (!m_editionMode)
            toggleMonitorDeleteRequest();
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedMonitorSelection(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    m_warnings.clear();
    emit newWarnings();
    if (row != m_selectedObjRow) {
        m_selectedObjRow = row;
        emit newObjectSelected(0, 0);
    }
}

// ---- quick start ----

void NxContextConfiguration::manageKeyPressedMonitorQuickstart(NxKey key)
{
    m_warnings.clear();
    emit newWarnings();
    if (NxNavigationKeys::isNavigation(key)) {
        emitMonitorNavigation(key, true);
    } else if (key == NxKeyboard::KEY_MENU_1) {
        if (!m_editionMode) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            highlight(0, true);
            highlight(1, false);
        }
    } else if (key >= NxKeyboard::KEY_MENU_2 && key <= NxKeyboard::KEY_MENU_5) {
        if (m_editionMode && m_selectedObjRow == 3)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
    }
}

void NxContextConfiguration::manageKeyReleasedMonitorQuickstart(NxKey key)
{
    const uint8_t row = m_selectedObjRow;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (!m_editionMode) {
            if (up)
                m_selectedObjRow = row <= 1 ? MONITOR_PAGE_QUICK_START_ROWS : uint8_t(row - 1);
            else
                m_selectedObjRow = row >= MONITOR_PAGE_QUICK_START_ROWS ? 1 : uint8_t(row + 1);
            emit newObjectSelected(0, 0);
        } else if (row == 2) {
            stepPopUpValue(up);
        }
        emitMonitorNavigation(key, false);
        break;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (m_editionMode) {
            movePopUpCursor(right);
        } else if (row == 1) {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            const QString current = conf->monitorQuickstart(false)->configFilename();
            const QString next = right ? conf->getNextConfigInPool(current) : conf->getPreviousConfigInPool(current);
            if (!next.isEmpty())
                conf->monitorQuickstart(true)->setConfigFilename(next);
        }
        emitMonitorNavigation(key, false);
        break;
    }
    case NxKeyboard::KEY_ENTER:
        if (!m_editionMode) {
            if (row == 2) {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfMonitorQuickStart* quick = conf->monitorQuickstart(false);
                m_popUpValue->setDuration(quick->duration(), quick->durationUnit());
            }
            if (row == 2 || row == 3) {
                m_editionMode = true;
                emit editionModeSelected(true, true);
                emit newMenuButtons();
                if (row == 2)
                    emit newPopupValue();
            }
        } else {
            if (row == 2) {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfMonitorQuickStart* quick = conf->monitorQuickstart(true);
                quick->setDuration(m_popUpValue->getDuration());
                quick->setDurationUnit(m_popUpValue->getDurationUnit());
            }
            m_editionMode = false;
            emit editionModeSelected(false, true);
            emit newMenuButtons();
        }
        emit enterKeySelected(false, false);
        break;
    case NxKeyboard::KEY_BACK:
        if (m_editionMode)
            leaveMonitorEdition(true);
        else if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        break;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_SELECTION);
        break;
    case NxKeyboard::KEY_MENU_2:
    case NxKeyboard::KEY_MENU_3:
    case NxKeyboard::KEY_MENU_4:
    case NxKeyboard::KEY_MENU_5:
        if (m_editionMode && row == 3) {
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
        }
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedMonitorQuickstart(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    m_warnings.clear();
    emit newWarnings();
    if (row >= 1 && row <= MONITOR_PAGE_QUICK_START_ROWS && row != m_selectedObjRow) {
        m_selectedObjRow = row;
        emit newObjectSelected(0, 0);
    }
}

// ---- overview ----

void NxContextConfiguration::manageKeyPressedMonitorOverview(NxKey key)
{
    m_warnings.clear();
    emit newWarnings();
    if (m_deleteSelected) {
        if (key == NxKeyboard::KEY_ENTER)
            emit enterKeySelected(true, false);
        return;
    }
    if (NxNavigationKeys::isNavigation(key)) {
        emitMonitorNavigation(key, true);
    } else if (key == NxKeyboard::KEY_MENU_1 || key == NxKeyboard::KEY_MENU_2) {
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
        const uint8_t own = uint8_t(key - NxKeyboard::KEY_MENU_1);
        for (uint8_t b = 0; b < 3; ++b)
            highlight(b, b == own);
    } else if (key == NxKeyboard::KEY_MENU_7) {
        if (isEditableMonitor())
            highlight(6, true);
    }
}

void NxContextConfiguration::openOverviewCell()
{
    NxConfigSubMode target = CONFIG_SUBMODE_MONITORING;
    uint8_t subMenu = 0;
    const uint8_t column = m_selectedColumn;
    const uint8_t row = m_selectedRow;
    if (column == 1 && row == 1) {
        subMenu = MONITOR_PAGE_TREND;
        m_trendConfigurationId = 1;
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
    } else if (column == 1 && row == 2) {
        subMenu = MONITOR_PAGE_TRANSIENT_V;
        m_selectedObjColumn = 1;
        m_selectedObjRow = 1;
    } else if (column == 1 && row == 4) {
        target = CONFIG_SUBMODE_HOOK_UP;
        subMenu = 255;
    } else if (column == 1 && row == 5) {
        target = CONFIG_SUBMODE_CALCULATION;
        const uint8_t first = isAcqParameterWritable() ? 1 : 0;
        m_selectedObjColumn = first;
        m_selectedObjRow = first;
    } else if (column == 2 && row == 1) {
        subMenu = MONITOR_PAGE_ALARMS;
        m_selectedObjColumn = 2;
        m_selectedObjRow = 1;
    } else if (column == 2 && row == 4) {
        target = CONFIG_SUBMODE_SENSORS_RATIOS;
        const uint8_t first = isEditableSensorsRatios() ? 1 : 0;
        m_selectedObjColumn = first;
        m_selectedObjRow = first;
    } else {
        return;
    }
    m_subPage = 1;
    if (m_contextMgr == nullptr)
        return;
    m_contextMgr->appendToHistory(this, QVariant::fromValue(target), subMenu, true);
    m_contextMgr->sendNewDisplay();
}

void NxContextConfiguration::overviewEnterReleased()
{
    if (m_editionMode) {
        m_editionMode = false;
        emit editionModeSelected(false, true);
        emit newMenuButtons();
        return;
    }
    if (m_deleteSelected) {
        if (confirmMonitorDeletion())
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_SELECTION);
        return;
    }
    openOverviewCell();
}

void NxContextConfiguration::manageKeyReleasedMonitorOverview(NxKey key)
{
    if (m_deleteSelected && key != NxKeyboard::KEY_ENTER) {
        clearDeleteStatus();
        return;
    }
    const uint8_t row = m_selectedRow < 6 ? m_selectedRow : 1;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (m_selectedColumn == 2)
            m_selectedRow = up ? tuc_g_overviewCol2Previous[row] : tuc_g_overviewCol2Next[row];
        else
            m_selectedRow = up ? tuc_g_overviewCol1Previous[row] : tuc_g_overviewCol1Next[row];
        emit newObjectSelected(0, 0);
        emitMonitorNavigation(key, false);
        break;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT:
        // Rows 2 and 5 exist only in column 1.
        if (row != 2 && row != 5)
            m_selectedColumn = m_selectedColumn == 1 ? 2 : 1;
        emit newObjectSelected(0, 0);
        emitMonitorNavigation(key, false);
        break;
    case NxKeyboard::KEY_ENTER:
        overviewEnterReleased();
        break;
    case NxKeyboard::KEY_BACK:
        if (m_editionMode)
            leaveMonitorEdition(true);
        else if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        break;
    case NxKeyboard::KEY_MENU_1:
        if (!m_editionMode)
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_SELECTION);
        break;
    case NxKeyboard::KEY_MENU_2:
        if (!m_editionMode) {
            showPage(CONFIG_SUBMODE_MONITORING, MONITOR_PAGE_QUICK_START);
        } else {
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
        }
        break;
    case NxKeyboard::KEY_MENU_3:
        if (m_editionMode) {
            emit signalPhysicalKeyboardSoftKey(key);
            emit newMenuButtons();
        }
        break;
    case NxKeyboard::KEY_MENU_7:
        if (!m_editionMode)
            toggleMonitorDeleteRequest();
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedMonitorOverview(uint8_t row, uint8_t column)
{
    m_warnings.clear();
    emit newWarnings();
    if (row == m_selectedRow && column == m_selectedColumn) {
        overviewEnterReleased();
    } else if ((column == 1 && (row == 1 || row == 2 || row == 4 || row == 5)) ||
               (column == 2 && (row == 1 || row == 4))) {
        m_selectedRow = row;
        m_selectedColumn = column;
        emit newObjectSelected(0, 0);
    }
    emit newMenuButtons();
}

} // namespace NxCtx
