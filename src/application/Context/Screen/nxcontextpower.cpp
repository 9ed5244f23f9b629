#include "Context/Screen/nxcontextpower.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"

namespace NxCtx {

namespace {

bool powerAllPhases(Nx::FilterMode mode)
{
    return mode == Nx::FILTER_2L || mode == Nx::FILTER_3L;
}

} // namespace

NxContextPower::NxContextPower(NxContextMgr* manager)
    : NxContextFilter(manager), NxContextNavigable<NxPowerSubMode>(defaultSubMode)
{
    qRegisterMetaType<NxCtx::NxPowerSubMode>("NxCtx::NxPowerSubMode");
    m_valid = true;
    // A manager built without settings (early start-up tools) offers no filter.
    if (!Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        updateFilterMap(NxConf::NxDistributionSystem());
        updateSubMode(0);
        return;
    }
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
    updateFilterMap(hookUp->distributionSystem());
    updateSubMode(0);
    connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxContextPower::updateFilterMap);
}

NxContextPower::~NxContextPower() = default;

bool NxContextPower::readSubMode(QVariant const& value, NxPowerSubMode* subMode)
{
    if (value.userType() != qMetaTypeId<NxCtx::NxPowerSubMode>())
        return false;
    if (subMode != nullptr)
        *subMode = value.value<NxCtx::NxPowerSubMode>();
    return true;
}

bool NxContextPower::currentSubMode(NxPowerSubMode* subMode) const
{
    NxPowerSubMode mode = POWER_SUBMODE_DEFAULT;
    if (m_contextMgr == nullptr || !m_contextMgr->currentSubMode(this, mode))
        return false;
    if (subMode != nullptr)
        *subMode = mode;
    return true;
}

void NxContextPower::storeSubMode(NxPowerSubMode subMode)
{
    setCurrentContextSubMode(m_contextMgr, subMode);
}

Nx::FilterMode NxContextPower::selectedFilter() const
{
    if (m_filterSelected < 0)
        return Nx::FilterMode(0);
    return m_filterMap.value(static_cast<unsigned char>(m_filterSelected), Nx::FilterMode(0));
}

NxView::NxDisp::NxDisplayId NxContextPower::displayId()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR)
        return NxView::NxDisp::DISPLAY_POWER_MOTOR;
    return NxView::NxDisp::DISPLAY_POWER;
}

int8_t NxContextPower::filterSelected()
{
    const Nx::FilterMode shared = m_contextMgr != nullptr ? m_contextMgr->filterMode() : Nx::FilterMode(0);
    if (selectedFilter() != shared) {
        m_filterSelected = 0;
        for (int i = 0; i < m_filterMap.size(); ++i) {
            if (m_filterMap.value(static_cast<unsigned char>(i), Nx::FilterMode(0)) == shared) {
                m_filterSelected = static_cast<int8_t>(i);
                break;
            }
        }
    }
    return m_filterSelected;
}

void NxContextPower::updateFilterMap(NxConf::NxDistributionSystem system)
{
    const Nx::FilterMode remembered = m_contextMgr != nullptr ? m_contextMgr->filterMode() : Nx::FilterMode(0);
    m_filterMap.clear();
    m_filterSelected = 0;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
        m_filterMap = {{0, Nx::FILTER_2L}, {1, Nx::FILTER_L1}, {2, Nx::FILTER_L2}, {3, Nx::FILTER_SUM}};
        break;
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        m_filterMap = {
            {0, Nx::FILTER_3L}, {1, Nx::FILTER_L1}, {2, Nx::FILTER_L2}, {3, Nx::FILTER_L3}, {4, Nx::FILTER_SUM}};
        break;
    default:
        break;
    }
    for (auto it = m_filterMap.cbegin(); it != m_filterMap.cend(); ++it) {
        if (it.value() == remembered) {
            m_filterSelected = static_cast<int8_t>(it.key());
            break;
        }
    }
    emit newFilterMap(m_filterMap);
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
}

void NxContextPower::updateSubMode(uint8_t unused)
{
    Q_UNUSED(unused)
    NxPowerSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    const Nx::FilterMode filter = selectedFilter();
    if (subMode == POWER_SUBMODE_CHANNEL && powerAllPhases(filter))
        storeSubMode(POWER_SUBMODE_POWERS);
    // The tables of every phase need "2L" or "3L" selected: a single channel, and a hook-up
    // that offers no phase to choose, are shown whole only in the one-channel layout.
    else if ((subMode == POWER_SUBMODE_POWERS || subMode == POWER_SUBMODE_FACTORS) && !powerAllPhases(filter))
        storeSubMode(POWER_SUBMODE_CHANNEL);
    // Always: the screen rebuilds its layout on this, also for a filter that keeps the sub-mode.
    emit newSubMode();
    emit newMenuButtons();
}

QVector<short> NxContextPower::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    // The power screens carry no context warnings.
    return NxContextFilter::checkWarnings(key, flag);
}

void NxContextPower::activate()
{
    filterSelected();
    updateSubMode(0);
    connect(this, &NxContextFilter::newFilterSelected, this, &NxContextPower::updateSubMode, Qt::UniqueConnection);
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard == nullptr)
        return;
    using K = NxKeyboard::NxKeyboardMgr;
    const auto unique = Qt::UniqueConnection;
    connect(keyboard, &K::upKeyPressed, this, &NxContextPower::manageUpKeyPressed, unique);
    connect(keyboard, &K::upKeyReleased, this, &NxContextPower::manageUpKeyReleased, unique);
    connect(keyboard, &K::downKeyPressed, this, &NxContextPower::manageDownKeyPressed, unique);
    connect(keyboard, &K::downKeyReleased, this, &NxContextPower::manageDownKeyReleased, unique);
    connect(keyboard, &K::menu1KeyPressed, this, &NxContextPower::manageMenu1KeyPressed, unique);
    connect(keyboard, &K::menu1KeyReleased, this, &NxContextPower::manageMenu1KeyReleased, unique);
    connect(keyboard, &K::menu2KeyPressed, this, &NxContextPower::manageMenu2KeyPressed, unique);
    connect(keyboard, &K::menu2KeyReleased, this, &NxContextPower::manageMenu2KeyReleased, unique);
    connect(keyboard, &K::menu5KeyPressed, this, &NxContextPower::manageMenu5KeyPressed, unique);
    connect(keyboard, &K::menu5KeyReleased, this, &NxContextPower::manageMenu5KeyReleased, unique);
    connect(keyboard, &K::menu6KeyPressed, this, &NxContextPower::manageMenu6KeyPressed, unique);
    connect(keyboard, &K::menu6KeyReleased, this, &NxContextPower::manageMenu6KeyReleased, unique);
}

void NxContextPower::deactivate()
{
    disconnect(this, &NxContextFilter::newFilterSelected, this, &NxContextPower::updateSubMode);
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard != nullptr)
        disconnect(keyboard, nullptr, this, nullptr);
    if (m_contextMgr != nullptr)
        m_contextMgr->setFilterMode(selectedFilter());
}

void NxContextPower::highlightButtons(bool powers, bool factors, bool setup, bool motor)
{
    emit newMenuButtonHighlighting(0, powers);
    emit newMenuButtonHighlighting(1, factors);
    emit newMenuButtonHighlighting(4, setup);
    emit newMenuButtonHighlighting(5, motor);
}

void NxContextPower::stepFilter(int delta)
{
    const int count = m_filterMap.size();
    if (count == 0)
        return;
    m_filterSelected = static_cast<int8_t>(((m_filterSelected + delta) % count + count) % count);
    if (m_contextMgr != nullptr)
        m_contextMgr->setFilterMode(selectedFilter());
    emit newFilterSelected(static_cast<uint8_t>(m_filterSelected));
}

void NxContextPower::manageUpKeyPressed()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!(currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR))
        emit filterUpSelected(true);
}

void NxContextPower::manageUpKeyReleased()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR)
        return;
    stepFilter(-1);
    emit filterUpSelected(false);
}

void NxContextPower::manageDownKeyPressed()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!(currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR))
        emit filterDownSelected(true);
}

void NxContextPower::manageDownKeyReleased()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR)
        return;
    stepFilter(+1);
    emit filterDownSelected(false);
}

void NxContextPower::manageMenu1KeyPressed()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!(currentSubMode(&subMode) && subMode == POWER_SUBMODE_CHANNEL))
        highlightButtons(true, false, false, false);
}

void NxContextPower::leaveMotor(NxPowerSubMode allPhases)
{
    storeSubMode(powerAllPhases(selectedFilter()) ? allPhases : POWER_SUBMODE_CHANNEL);
    emit newMenuButtons();
    emit newSubMode();
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
}

void NxContextPower::showTable(NxPowerSubMode table, NxPowerSubMode other)
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    if (subMode == other) {
        storeSubMode(table);
        emit newMenuButtons();
        emit newSubMode();
    } else if (subMode == POWER_SUBMODE_MOTOR) {
        leaveMotor(table);
    }
}

void NxContextPower::manageMenu1KeyReleased()
{
    showTable(POWER_SUBMODE_POWERS, POWER_SUBMODE_FACTORS);
}

void NxContextPower::manageMenu2KeyPressed()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!(currentSubMode(&subMode) && subMode == POWER_SUBMODE_CHANNEL))
        highlightButtons(false, true, false, false);
}

void NxContextPower::manageMenu2KeyReleased()
{
    showTable(POWER_SUBMODE_FACTORS, POWER_SUBMODE_POWERS);
}

void NxContextPower::manageMenu5KeyPressed()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR)
        highlightButtons(false, false, true, false);
}

void NxContextPower::manageMenu5KeyReleased()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!(currentSubMode(&subMode) && subMode == POWER_SUBMODE_MOTOR))
        return;
    emit newMenuButtonHighlighting(4, false);
    emit setupShortcutRequest(CONFIG_SUBMODE_MOTOR);
}

void NxContextPower::manageMenu6KeyPressed()
{
    highlightButtons(false, false, false, true);
}

void NxContextPower::manageMenu6KeyReleased()
{
    NxPowerSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || m_contextMgr == nullptr)
        return;
    if (subMode != POWER_SUBMODE_POWERS && subMode != POWER_SUBMODE_FACTORS && subMode != POWER_SUBMODE_CHANNEL)
        return;
    // A step of its own: back returns to the power table it was opened from.
    m_contextMgr->appendToHistory(this, QVariant::fromValue(POWER_SUBMODE_MOTOR), 0, false);
    emit newMenuButtons();
    m_contextMgr->sendNewDisplay();
}

} // namespace NxCtx
