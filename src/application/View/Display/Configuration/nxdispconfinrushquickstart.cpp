/*
 * Ties the shared quick start page to the QUICK_INRUSH variant; the constructor adds no widget or
 * connection itself.
 */
#include "View/Display/Configuration/nxdispconfinrushquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfInrushQuickstart::NxDispConfInrushQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispConfQuickstartPage(manager, menu, id, QUICK_INRUSH)
{
}

} // namespace NxDisp
} // namespace NxView
