/*
 * Fills its rows from the list of the current sub-menu and leaves layout, sizes and modes to the
 * base; unlike the SD card page, its constructor asks for no in-use marks.
 */
#include "View/Display/Configuration/nxdispconfmemoryusb.h"

#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxconfiguration.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemoryUsb::NxDispConfMemoryUsb(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfMemory(manager, menu, id, STORAGE_USB, QObject::tr("MEMORY MANAGER - USB key"), 250)
{
    setObjectName(QStringLiteral("NxDispConfMemoryUsb"));
    setUpMediaPage();
}

void NxDispConfMemoryUsb::updateComponents()
{
    fillMediaRows();
}

void NxDispConfMemoryUsb::updateFocusedItemSlot()
{
    // Held until the end of the method, because currentList hands out a list that is covered by
    // this lock.
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    updateFocus(currentList(conf));
}

int16_t NxDispConfMemoryUsb::updateWarnings()
{
    return placeWarnings(
        {{205, 6, 267}, {206, 6, 267}, {207, 2, 0}, {208, 3, 0}, {209, 5, 0}, {213, 2, 0}});
}

} // namespace NxDisp
} // namespace NxView
