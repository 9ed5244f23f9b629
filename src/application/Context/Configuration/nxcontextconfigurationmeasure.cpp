// The hook-up and calculation pages of the configuration context: their keys are still to come;
// meanwhile each page shows its screen, has no warning and leaves on back.

#include "Common/nxlocator.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdHookup()
{
    return NxView::NxDisp::DISPLAY_CONF_HOOKUP;
}

QVector<short> NxContextConfiguration::checkWarningsHookup()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedHookup(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedHookup(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedHookup(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdCalcul()
{
    switch (currentSubMenu()) {
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_CALC_RT_VALUES;
    default:
        return NxView::NxDisp::DISPLAY_CONF_CALC;
    }
}

QVector<short> NxContextConfiguration::checkWarningsCalcul()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedCalcul(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedCalcul(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedCalcul(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

bool NxContextConfiguration::isEditableHookup()
{
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

bool NxContextConfiguration::isAcqParameterWritable()
{
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

} // namespace NxCtx
