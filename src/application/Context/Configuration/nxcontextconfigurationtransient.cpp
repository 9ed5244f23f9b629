// The inrush, transient and surge pages of the configuration context: their keys are still to
// come; meanwhile they show their screens, have no warning, let every key through and leave on
// back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdInrush()
{
    switch (currentSubMenu()) {
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_INRUSH_QUICK_START;
    default:
        return NxView::NxDisp::DISPLAY_CONF_INRUSH;
    }
}

QVector<short> NxContextConfiguration::checkWarningsInrush()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedInrush(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedInrush(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedInrush(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::inrushKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action)
{
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedInrush(key);
    else
        manageKeyReleasedInrush(key);
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTransient()
{
    switch (currentSubMenu()) {
    case 0:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_QUICK_START;
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V;
    case 2:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_SURGE;
    case 3:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A;
    default:
        return NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V;
    }
}

QVector<short> NxContextConfiguration::checkWarningsTransient()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedTransient(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedTransient(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedTransient(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::transientKeyForwardingCheck(NxKeyboard::NxKey key, NxKeyAction action)
{
    if (action == KEY_ACTION_PRESSED)
        manageKeyPressedTransient(key);
    else
        manageKeyReleasedTransient(key);
}

} // namespace NxCtx
