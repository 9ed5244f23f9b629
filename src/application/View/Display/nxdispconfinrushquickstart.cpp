#include "View/Display/nxdispconfinrushquickstart.h"

namespace NxView {
namespace NxDisp {

NxDispConfInrushQuickstart::NxDispConfInrushQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfInrushQuickstart"))
{
}

} // namespace NxDisp
} // namespace NxView
