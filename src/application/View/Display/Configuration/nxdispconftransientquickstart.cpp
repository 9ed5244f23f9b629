/*
 * Builds the transient quick start page by handing QUICK_TRANSIENT to the shared quick start page,
 * without adding behaviour of its own.
 */
#include "View/Display/Configuration/nxdispconftransientquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfTransientQuickStart::NxDispConfTransientQuickStart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                             NxDisplayId id)
    : NxDispConfQuickstartPage(manager, menu, id, QUICK_TRANSIENT)
{
}

} // namespace NxDisp
} // namespace NxView
