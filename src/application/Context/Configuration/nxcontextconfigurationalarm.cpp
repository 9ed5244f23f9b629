// The alarm pages of the configuration context: their keys are still to come; meanwhile they show
// their screens, have no warning, let every key through and leave on back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdAlarm()
{
    switch (currentSubMenu()) {
    case 0:
        return NxView::NxDisp::DISPLAY_CONF_ALARM;
    case 1:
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

void NxContextConfiguration::manageKeyPressedAlarm(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedAlarm(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedAlarm(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::alarmKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action)
{
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedAlarm(key);
    else
        manageKeyReleasedAlarm(key);
}

} // namespace NxCtx
