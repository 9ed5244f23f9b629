/*
 * Forwards construction to NxDispNotAllowed under the name "NxDispHarmonic", with no header of its
 * own.
 */
#include "nxdispharmonic.h"

namespace NxView {
namespace NxDisp {

NxDispHarmonic::NxDispHarmonic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispHarmonic"))
{
}

} // namespace NxDisp
} // namespace NxView
