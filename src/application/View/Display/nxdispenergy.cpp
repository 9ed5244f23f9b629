/*
 * Forwards construction to NxDispNotAllowed under the name "NxDispEnergy"; the constructor itself
 * adds nothing.
 */
#include "nxdispenergy.h"

namespace NxView {
namespace NxDisp {

NxDispEnergy::NxDispEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispEnergy"))
{
}

} // namespace NxDisp
} // namespace NxView
