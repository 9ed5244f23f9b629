/*
 * Delegates construction to NxDispNotAllowed, with a null header and the class name.
 */
#include "nxdispmsv.h"

namespace NxView {
namespace NxDisp {

NxDispMsv::NxDispMsv(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMsv"))
{
}

} // namespace NxDisp
} // namespace NxView
