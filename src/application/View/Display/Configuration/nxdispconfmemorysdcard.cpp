/*
 * Fills its rows from the list of the current sub-menu and relies on the base for layout, sizes
 * and modes, adding only the in-use marks and its own choice of warnings.
 */
#include "View/Display/Configuration/nxdispconfmemorysdcard.h"

#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxView {
namespace NxDisp {

NxDispConfMemorySdcard::NxDispConfMemorySdcard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfMemory(manager, menu, id, STORAGE_SD, QObject::tr("MEMORY MANAGER - SD card"), 131)
{
    setObjectName(QStringLiteral("NxDispConfMemorySdcard"));
    // Run from this constructor and not the base's, where the overrides of this class could not be
    // reached yet.
    setUpMediaPage();
    // Needs the rows built above. Any new construction step belongs before this call, since it
    // processes events.
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        showDirectoryInUse(context->getTransferedFolder());
}

void NxDispConfMemorySdcard::updateComponents()
{
    fillMediaRows();
}

void NxDispConfMemorySdcard::updateFocusedItemSlot()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    updateFocus(currentList(conf));
}

// Codes 211, 212 and 215 replace their own icon with 267 in slot 7.
int16_t NxDispConfMemorySdcard::updateWarnings()
{
    return placeWarnings({{204, 6, 0},
                          {205, 6, 0},
                          {206, 6, 0},
                          {207, 2, 0},
                          {208, 3, 0},
                          {210, 4, 0},
                          {211, 7, 267},
                          {212, 7, 267},
                          {213, 2, 0},
                          {215, 7, 267}});
}

} // namespace NxDisp
} // namespace NxView
