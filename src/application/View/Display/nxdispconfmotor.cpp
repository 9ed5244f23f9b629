#include "View/Display/nxdispconfmotor.h"

namespace NxView {
namespace NxDisp {

NxDispConfMotor::NxDispConfMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfMotor"))
{
}

} // namespace NxDisp
} // namespace NxView
