/*
 * Builds the screen through NxDispNotAllowed alone, passing "NxDispHome" and a null header.
 */
#include "nxdisphome.h"

namespace NxView {
namespace NxDisp {

NxDispHome::NxDispHome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispHome"))
{
}

} // namespace NxDisp
} // namespace NxView
