// The monitoring pages of the configuration context: their keys are still to come; meanwhile they
// show their screens, have no warning, let every key through and leave on back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMonitor()
{
    switch (currentSubMenu()) {
    case 0:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION;
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_QUICK_START;
    case 2:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_OVERVIEW;
    case 3:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS;
    case 4:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A;
    case 5:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_SURGE;
    case 6:
        return NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V;
    case 7:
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

void NxContextConfiguration::manageKeyPressedMonitor(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedMonitor(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedMonitor(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::monitorKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action)
{
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedMonitor(key);
    else
        manageKeyReleasedMonitor(key);
}

} // namespace NxCtx
