// The memory manager of the configuration context: its keys are still to come; meanwhile it shows
// its screen, has no warning and leaves on back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdMemory()
{
    switch (currentSubMenu()) {
    case 0:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_SDCARD;
    case 1:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_USB;
    case 2:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_INTERNAL;
    case 3:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_INSIDE_MODE;
    case 4:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_INSIDE_MODE;
    default:
        return NxView::NxDisp::DISPLAY_CONF_MEMORY_SDCARD;
    }
}

QVector<short> NxContextConfiguration::checkWarningsMemory()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedMemory(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedMemory(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedMemory(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void NxContextConfiguration::manageSdCardStatus(bool mounted)
{
    Q_UNUSED(mounted)
}

void NxContextConfiguration::manageUsbKeyStatus(bool mounted)
{
    Q_UNUSED(mounted)
}

void NxContextConfiguration::removeCompleted() {}

} // namespace NxCtx
