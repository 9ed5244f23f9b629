// The energy and motor pages of the configuration context: their keys are still to come; meanwhile
// each page shows its screen, has no warning and leaves on back (the motor page keeps the
// warnings it finds).

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdEnergy()
{
    switch (currentSubMenu()) {
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_ENERGY_TIME_WINDOWS;
    default:
        return NxView::NxDisp::DISPLAY_CONF_ENERGY;
    }
}

QVector<short> NxContextConfiguration::checkWarningsEnergy()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedEnergy(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedEnergy(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedEnergy(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMotor()
{
    return NxView::NxDisp::DISPLAY_CONF_MOTOR;
}

void NxContextConfiguration::manageKeyPressedMotor(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedMotor(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedMotor(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

} // namespace NxCtx
