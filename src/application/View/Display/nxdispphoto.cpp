/*
 * Passes its arguments to NxDispNotAllowed and does no further setup of its own.
 */
#include "nxdispphoto.h"

namespace NxView {
namespace NxDisp {

NxDispPhoto::NxDispPhoto(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispPhoto"))
{
}

} // namespace NxDisp
} // namespace NxView
