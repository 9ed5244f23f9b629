/*
 * Sets up a placeholder screen by way of NxDispNotAllowed, with no header of its own.
 */
#include "nxdisppowermotor.h"

namespace NxView {
namespace NxDisp {

NxDispPowerMotor::NxDispPowerMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispPowerMotor"))
{
}

} // namespace NxDisp
} // namespace NxView
