/*
 * Runs the energy screen: the phase filter, the consumed or generated view, the meters or money
 * display, and the start, pause and reset of counting through the energy count context.
 * m_filterMap lists the filters the distribution system allows, and the chosen one is also kept in
 * the context manager. The sub-mode follows the filter: an all-phase filter shows consumed or
 * generated energy, any other one the channel view. Keys are connected by activate() and dropped
 * by deactivate(); pressed handlers only emit signals, and the changes are made on release.
 */
#include "Context/Screen/nxcontextenergy.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

namespace NxCtx {

namespace {

// "-221,Settings conflict" of the remote error table.
constexpr int ENERGY_SETTINGS_CONFLICT = 24;

// Button indexes sent with newMenuButtonHighlighting, each one less than the number of its menu
// key: key 1 is button 0 and key 8 is button 7. There is no 5 because activate() connects no key
// 6.
constexpr uint8_t ENERGY_BUTTON_SETUP = 0;
constexpr uint8_t ENERGY_BUTTON_CONSUMED = 1;
constexpr uint8_t ENERGY_BUTTON_GENERATED = 2;
constexpr uint8_t ENERGY_BUTTON_METERS = 3;
constexpr uint8_t ENERGY_BUTTON_MONEY = 4;
constexpr uint8_t ENERGY_BUTTON_RESET = 6;
constexpr uint8_t ENERGY_BUTTON_START = 7;

// Tells the filters that offer the consumed and generated views from those shown as a single
// channel; the sum filter counts among the latter.
bool energyAllPhases(Nx::FilterMode mode)
{
    return mode == Nx::FILTER_2L || mode == Nx::FILTER_3L;
}

} // namespace

NxContextEnergy::NxContextEnergy(NxContextMgr* manager)
    : NxContextFilter(manager), NxContextNavigable<NxEnergySubMode>(ENERGY_SUBMODE_NONE)
{
    // Registered under their qualified names so that queued signals can carry these types.
    qRegisterMetaType<NxCtx::NxEnergySubMode>("NxCtx::NxEnergySubMode");
    qRegisterMetaType<NxCtx::NxCountingStatus>("NxCtx::NxCountingStatus");
    m_valid = true;
    NxConf::NxDistributionSystem system;
    NxConf::NxConfHookUp* hookUp = nullptr;
    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        hookUp = configuration->hookUp(false);
        system = hookUp->distributionSystem();
    }
    // Runs with the configuration lock released, so a slot reacting to the signals it emits can
    // take that lock. The sub-mode comes second because it is worked out from the filter chosen
    // here.
    updateFilterMap(system);
    updateSubMode(0);
    if (hookUp != nullptr)
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxContextEnergy::updateFilterMap);
    if (Nx::NxLocatorMt<NxContextStateMachines>::isProvided()) {
        NxCountingState* state = nullptr;
        {
            // Only the first status is read under the lock; later ones arrive through newStatus,
            // which stays connected while the screen is inactive.
            auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
            state = machines->energyState();
            m_countingStatus = state->status();
        }
        connect(state, &NxCountingState::newStatus, this, &NxContextEnergy::updateCountingStatus);
    }
}

NxContextEnergy::~NxContextEnergy() = default;

Nx::FilterMode NxContextEnergy::filterModeAt(int index) const
{
    // An index outside the map gives FilterMode(0) instead of failing. A negative index is covered
    // too: -1 becomes 255, and the map never has more than five entries.
    return m_filterMap.value(static_cast<unsigned char>(index), Nx::FilterMode(0));
}

NxEnergySubMode NxContextEnergy::currentSubMode() const
{
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    // While this screen is the current step, the history item holds the sub-mode that counts, and
    // one without a stored sub-mode reads as none. Otherwise m_subMode answers.
    if (item == nullptr || item->getContext() != this)
        return m_subMode;
    NxEnergySubMode mode = ENERGY_SUBMODE_NONE;
    return item->subModeOf(this, mode) ? mode : ENERGY_SUBMODE_NONE;
}

void NxContextEnergy::storeSubMode(NxEnergySubMode subMode)
{
    // Only a step of this context takes it: at start-up the current step is another screen's.
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    if (item != nullptr && item->getContext() == this)
        item->setSubMode(QVariant::fromValue(subMode));
    // Written in both cases, so that currentSubMode() has a value to fall back on once another
    // screen is the current step.
    m_subMode = subMode;
}

// Rebuilds the list of filters when the distribution system changes and tries to keep the
// remembered filter. With L3 remembered, a change from 3P_4W to SPLIT_3W finds no L3 in the new
// list, so the selection falls back to index 0, which is 2L. The manager's own filter mode is not
// changed here.
void NxContextEnergy::updateFilterMap(NxConf::NxDistributionSystem system)
{
    const Nx::FilterMode remembered = m_contextMgr != nullptr ? m_contextMgr->filterMode() : Nx::FilterMode(0);
    m_filterMap.clear();
    m_filterSelected = 0;
    QVector<Nx::FilterMode> modes;
    // The order of each list is the order in which the up and down keys step through it. The
    // all-phase filter stands first, so the fallback to index 0 selects it.
    switch (system.value()) {
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        modes = {Nx::FILTER_2L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_SUM};
        break;
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        modes = {Nx::FILTER_3L, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_SUM};
        break;
    // Any other system leaves the map empty, and the up and down keys then select nothing.
    default:
        break;
    }
    for (int i = 0; i < modes.size(); ++i)
        m_filterMap.insert(static_cast<unsigned char>(i), modes.at(i));
    for (int i = 0; i < modes.size(); ++i) {
        if (modes.at(i) == remembered) {
            m_filterSelected = static_cast<int8_t>(i);
            break;
        }
    }
    // The map goes out before the selection, so a receiver can resolve the new index against the
    // new list.
    emit newFilterMap(m_filterMap);
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
}

// More than a getter: it brings m_filterSelected back in line with the manager's filter mode,
// which may have changed elsewhere. With the 3P_4W list, index 1 (L1) and a manager set to L2, the
// index becomes 2. A mode not in the list gives 0. No signal is emitted.
int8_t NxContextEnergy::filterSelected()
{
    const Nx::FilterMode wanted = m_contextMgr != nullptr ? m_contextMgr->filterMode() : Nx::FilterMode(0);
    if (filterModeAt(m_filterSelected) != wanted) {
        m_filterSelected = 0;
        for (int i = 0; i < m_filterMap.size(); ++i) {
            if (filterModeAt(i) == wanted) {
                m_filterSelected = static_cast<int8_t>(i);
                break;
            }
        }
    }
    return m_filterSelected;
}

// The argument is there only to match newFilterSelected; the filter is read from m_filterSelected,
// which must be up to date before the signal is emitted.
void NxContextEnergy::updateSubMode(uint8_t unused)
{
    Q_UNUSED(unused)
    const Nx::FilterMode mode = filterModeAt(m_filterSelected);
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    const bool ownStep = item != nullptr && item->getContext() == this;
    // Going from 3L in the generated view to L1 stores the channel sub-mode, and coming back to 3L
    // then gives consumed, not generated. Moving between filters doesn't bring back the earlier
    // view. On this screen's own step only the channel sub-mode is replaced; off it, an unset one
    // is replaced as well.
    if (!energyAllPhases(mode))
        storeSubMode(ENERGY_SUBMODE_CHANNEL);
    else if (!ownStep ? m_subMode == ENERGY_SUBMODE_CHANNEL || m_subMode == ENERGY_SUBMODE_NONE
                      : currentSubMode() == ENERGY_SUBMODE_CHANNEL)
        storeSubMode(ENERGY_SUBMODE_CONSUMED);
    emit newSubMode();
    emit newMenuButtons();
}

void NxContextEnergy::updateCountingStatus(NxCtx::NxCountingStatus status)
{
    m_countingStatus = status;
    emit newMenuButtons();
}

// This screen raises no warning of its own: whatever the key, the list comes back empty.
QVector<short> NxContextEnergy::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    return m_warnings;
}

void NxContextEnergy::activate()
{
    // Called for its side effect, and before updateSubMode, which works from the index it
    // corrects.
    filterSelected();
    updateSubMode(0);
    connect(this, &NxContextFilter::newFilterSelected, this, &NxContextEnergy::updateSubMode, Qt::UniqueConnection);
    NxKeyboard::NxKeyboardMgr* k = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (k == nullptr)
        return;
    using NxKeyboard::NxKeyboardMgr;
    // Unique connections keep a repeated activate() from connecting a key twice, which would make
    // one press move the filter by two places.
    const auto unique = Qt::UniqueConnection;
    connect(k, &NxKeyboardMgr::upKeyPressed, this, &NxContextEnergy::manageUpKeyPressed, unique);
    connect(k, &NxKeyboardMgr::upKeyReleased, this, &NxContextEnergy::manageUpKeyReleased, unique);
    connect(k, &NxKeyboardMgr::downKeyPressed, this, &NxContextEnergy::manageDownKeyPressed, unique);
    connect(k, &NxKeyboardMgr::downKeyReleased, this, &NxContextEnergy::manageDownKeyReleased, unique);
    connect(k, &NxKeyboardMgr::enterKeyPressed, this, &NxContextEnergy::manageEnterKeyPressed, unique);
    connect(k, &NxKeyboardMgr::enterKeyReleased, this, &NxContextEnergy::manageEnterKeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu1KeyPressed, this, &NxContextEnergy::manageMenu1KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu1KeyReleased, this, &NxContextEnergy::manageMenu1KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu2KeyPressed, this, &NxContextEnergy::manageMenu2KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu2KeyReleased, this, &NxContextEnergy::manageMenu2KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu3KeyPressed, this, &NxContextEnergy::manageMenu3KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu3KeyReleased, this, &NxContextEnergy::manageMenu3KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu4KeyPressed, this, &NxContextEnergy::manageMenu4KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu4KeyReleased, this, &NxContextEnergy::manageMenu4KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu5KeyPressed, this, &NxContextEnergy::manageMenu5KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu5KeyReleased, this, &NxContextEnergy::manageMenu5KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu7KeyPressed, this, &NxContextEnergy::manageMenu7KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu7KeyReleased, this, &NxContextEnergy::manageMenu7KeyReleased, unique);
    connect(k, &NxKeyboardMgr::menu8KeyPressed, this, &NxContextEnergy::manageMenu8KeyPressed, unique);
    connect(k, &NxKeyboardMgr::menu8KeyReleased, this, &NxContextEnergy::manageMenu8KeyReleased, unique);
}

void NxContextEnergy::deactivate()
{
    disconnect(this, &NxContextFilter::newFilterSelected, this, &NxContextEnergy::updateSubMode);
    if (m_contextMgr == nullptr)
        return;
    // Drops every connection from the keyboard to this object at once, so a key added in
    // activate() needs no line here.
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard())
        disconnect(k, nullptr, this, nullptr);
    // Key presses have already stored their filter in selectFilter; this also hands over an index
    // that updateFilterMap set back to 0.
    m_contextMgr->setFilterMode(filterModeAt(m_filterSelected));
}

void NxContextEnergy::selectFilter(int index)
{
    // The index and the manager's mode are both set before the signal, because updateSubMode runs
    // from that signal and reads the index. Emitted first, it would pick the sub-mode of the
    // previous filter.
    m_filterSelected = static_cast<int8_t>(index);
    if (m_contextMgr != nullptr)
        m_contextMgr->setFilterMode(filterModeAt(index));
    emit newFilterSelected(static_cast<uint8_t>(index));
}

void NxContextEnergy::manageUpKeyPressed()
{
    emit filterUpSelected(true);
}

void NxContextEnergy::manageUpKeyReleased()
{
    // Wraps round at the ends: with five filters, up from index 0 goes to 4, and the down key goes
    // from 4 back to 0.
    if (!m_filterMap.isEmpty())
        selectFilter(m_filterSelected <= 0 ? m_filterMap.size() - 1 : m_filterSelected - 1);
    emit filterUpSelected(false);
}

void NxContextEnergy::manageDownKeyPressed()
{
    emit filterDownSelected(true);
}

void NxContextEnergy::manageDownKeyReleased()
{
    if (!m_filterMap.isEmpty())
        selectFilter(m_filterSelected >= m_filterMap.size() - 1 ? 0 : m_filterSelected + 1);
    emit filterDownSelected(false);
}

void NxContextEnergy::manageEnterKeyPressed()
{
    emit enterKeySelected(true, false);
}

void NxContextEnergy::manageEnterKeyReleased()
{
    // Enter confirms a reset asked with menu key 7, and only while counting is still paused. A
    // request left open after counting has moved on is not carried out here.
    if (m_resetAsked && m_countingStatus == COUNTING_PAUSED) {
        if (m_contextMgr != nullptr && m_contextMgr->contextEnergyCount() != nullptr)
            m_contextMgr->contextEnergyCount()->resetEnergy();
        m_resetAsked = false;
        emit energyCountingResetSelected(false);
    }
    emit enterKeySelected(false, false);
    emit newMenuButtons();
}

void NxContextEnergy::manageMenu1KeyPressed()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_SETUP, true);
}

void NxContextEnergy::manageMenu1KeyReleased()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_SETUP, false);
    emit setupShortcutRequest(CONFIG_SUBMODE_ENERGY);
}

void NxContextEnergy::manageMenu2KeyPressed()
{
    if (currentSubMode() != ENERGY_SUBMODE_GENERATED)
        return;
    emit newMenuButtonHighlighting(ENERGY_BUTTON_CONSUMED, true);
    emit newMenuButtonHighlighting(ENERGY_BUTTON_GENERATED, false);
}

void NxContextEnergy::manageMenu2KeyReleased()
{
    // The key acts only from the generated view, so it does nothing in the channel view or when
    // consumed is already shown. The release tests this again because the sub-mode may have
    // changed since the press.
    if (currentSubMode() != ENERGY_SUBMODE_GENERATED)
        return;
    // Stored before the signals, so that a receiver asking currentSubMode() gets the new view.
    storeSubMode(ENERGY_SUBMODE_CONSUMED);
    emit newMenuButtons();
    emit newSubMode();
}

void NxContextEnergy::manageMenu3KeyPressed()
{
    if (currentSubMode() != ENERGY_SUBMODE_CONSUMED)
        return;
    emit newMenuButtonHighlighting(ENERGY_BUTTON_CONSUMED, false);
    emit newMenuButtonHighlighting(ENERGY_BUTTON_GENERATED, true);
}

void NxContextEnergy::manageMenu3KeyReleased()
{
    if (currentSubMode() != ENERGY_SUBMODE_CONSUMED)
        return;
    storeSubMode(ENERGY_SUBMODE_GENERATED);
    emit newMenuButtons();
    emit newSubMode();
}

void NxContextEnergy::setDisplayMethod(NxEnergyDisplayMethod method)
{
    // Choosing the method already shown emits nothing, which spares the views a needless refresh.
    if (m_displayMethod == method)
        return;
    m_displayMethod = method;
    emit newMenuButtons();
    emit newDisplayMethod();
}

void NxContextEnergy::manageMenu4KeyPressed()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_METERS, true);
    emit newMenuButtonHighlighting(ENERGY_BUTTON_MONEY, false);
}

void NxContextEnergy::manageMenu4KeyReleased()
{
    setDisplayMethod(ENERGY_METHOD_METERS);
}

void NxContextEnergy::manageMenu5KeyPressed()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_METERS, false);
    emit newMenuButtonHighlighting(ENERGY_BUTTON_MONEY, true);
}

void NxContextEnergy::manageMenu5KeyReleased()
{
    setDisplayMethod(ENERGY_METHOD_MONEY);
}

void NxContextEnergy::manageMenu7KeyPressed()
{
    // Lights the button only when this key would open a reset request, not when it would withdraw
    // one.
    if (m_countingStatus == COUNTING_PAUSED && !m_resetAsked)
        emit newMenuButtonHighlighting(ENERGY_BUTTON_RESET, true);
}

void NxContextEnergy::manageMenu7KeyReleased()
{
    // Works as a toggle while paused: the first press asks for the reset, a second withdraws it,
    // and Enter confirms it. In any other counting status the result is false, so the signal
    // closes a request still open.
    m_resetAsked = m_countingStatus == COUNTING_PAUSED && !m_resetAsked;
    emit energyCountingResetSelected(m_resetAsked);
    emit newMenuButtons();
}

void NxContextEnergy::manageMenu8KeyPressed()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_START, true);
}

void NxContextEnergy::manageMenu8KeyReleased()
{
    emit newMenuButtonHighlighting(ENERGY_BUTTON_START, false);
    NxContextEnergyCount* counting = m_contextMgr != nullptr ? m_contextMgr->contextEnergyCount() : nullptr;
    // Running, and any status ordered after paused in the enumeration, leads to a pause; the
    // remaining ones lead to a start. The new status is not set here but comes back through
    // updateCountingStatus.
    if (m_countingStatus == COUNTING_RUNNING || m_countingStatus > COUNTING_PAUSED) {
        if (counting != nullptr)
            counting->pauseEnergy();
        return;
    }
    // A start withdraws an open reset request, so a later Enter can't clear the energy now being
    // counted.
    m_resetAsked = false;
    emit energyCountingResetSelected(false);
    if (counting != nullptr)
        counting->startEnergy();
}

// Remote counterpart of the counting keys: value 0 pauses, 1 starts and 3 resets, here without the
// confirmation the keyboard asks for. The count context's own result decides the answer, and any
// non-zero one becomes the settings conflict.
int NxContextEnergy::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(command)
    Q_UNUSED(pointer)
    NxContextEnergyCount* counting = m_contextMgr != nullptr ? m_contextMgr->contextEnergyCount() : nullptr;
    if (counting == nullptr)
        return ENERGY_SETTINGS_CONFLICT;
    // Starts out as a failure, so a value with no case, such as 2, keeps 5 and is answered with
    // 24.
    Nx::NxErrorCode result = 5;
    switch (value) {
    case 0:
        result = counting->pauseEnergy();
        break;
    case 1:
        result = counting->startEnergy();
        break;
    case 3:
        result = counting->resetEnergy();
        break;
    default:
        break;
    }
    return result == 0 ? int(SCPI_NO_ERROR) : ENERGY_SETTINGS_CONFLICT;
}

} // namespace NxCtx
