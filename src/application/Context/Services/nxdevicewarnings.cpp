#include "Context/Services/nxdevicewarnings.h"

#include "Context/Device/nxcontextdevice.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"

#include <cstdint>

namespace NxCtx {

namespace {
// At or below this the card is reported full.
constexpr int64_t SD_CARD_FULL_BYTES = 9999999;

bool sdCardHasRoom()
{
    return NxFileSystem::NxFileSystem().getFreeSpace(STORAGE_SD) > SD_CARD_FULL_BYTES;
}
} // namespace

void NxDeviceWarnings::sdCard(bool mounted)
{
    for (short code : {WARNING_NO_SD_CARD, WARNING_SD_CARD_ERROR, WARNING_SD_CARD_FULL, WARNING_SD_WRITE_PROTECTED})
        m_manager.removeGlobalWarning(code);
    if (!mounted) {
        m_manager.addGlobalWarning(WARNING_NO_SD_CARD);
        return;
    }
    NxContextDevice* device = m_manager.contextDevice();
    if (device != nullptr && device->sdcardIsWriteProtected()) {
        m_manager.addGlobalWarning(WARNING_SD_WRITE_PROTECTED);
    } else if (!sdCardHasRoom()) {
        m_manager.addGlobalWarning(WARNING_SD_CARD_FULL);
    }
}

bool NxDeviceWarnings::sdCardRoomAgain()
{
    if (!m_manager.getGlobalWarnings().contains(WARNING_SD_CARD_FULL))
        return false;
    // A card gone away has no room either.
    if (!sdCardHasRoom())
        return false;
    m_manager.removeGlobalWarning(WARNING_SD_CARD_FULL);
    return true;
}

bool NxDeviceWarnings::sdCardHoldsStart()
{
    if (sdCardHasRoom()) {
        m_manager.removeGlobalWarning(WARNING_SD_CARD_FULL);
        return true;
    }
    NxContextDevice* device = m_manager.contextDevice();
    if (device == nullptr || !device->sdcardIsMounted() || device->sdcardIsWriteProtected())
        return true;
    m_manager.addGlobalWarning(WARNING_SD_CARD_FULL);
    return false;
}

void NxDeviceWarnings::sensors(bool ok)
{
    if (ok)
        m_manager.removeGlobalWarning(WARNING_SENSOR_ERROR);
    else
        m_manager.addGlobalWarning(WARNING_SENSOR_ERROR);
}

void NxDeviceWarnings::battery(BatteryStatus status)
{
    if (status == CHARGER_ON_NO_BAT)
        m_manager.addGlobalWarning(WARNING_NO_BATTERY);
    else
        m_manager.removeGlobalWarning(WARNING_NO_BATTERY);
}

void NxDeviceWarnings::dateTimeError()
{
    m_manager.addGlobalWarning(WARNING_CRITICAL_ERROR);
}

} // namespace NxCtx
