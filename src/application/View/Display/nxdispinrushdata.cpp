/*
 * Forwards construction to NxDispNotAllowed with the name "NxDispInrushData" and a null header,
 * nothing more.
 */
#include "View/Display/nxdispinrushdata.h"

namespace NxView {
namespace NxDisp {

NxDispInrushData::NxDispInrushData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispInrushData"))
{
}

} // namespace NxDisp
} // namespace NxView
