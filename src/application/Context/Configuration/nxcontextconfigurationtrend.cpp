// The trend pages of the configuration context: their keys are still to come; meanwhile they show
// their screens, have no warning, let every key through and leave on back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTrend()
{
    switch (currentSubMenu()) {
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_TREND_QUICK_START;
    default:
        return NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES;
    }
}

QVector<short> NxContextConfiguration::checkWarningsTrend()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedTrend(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedTrend(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedTrend(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::trendKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action)
{
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedTrend(key);
    else
        manageKeyReleasedTrend(key);
}

} // namespace NxCtx
