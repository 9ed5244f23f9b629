#include "nxdispwavefresnel.h"

namespace NxView {
namespace NxDisp {

NxDispWaveFresnel::NxDispWaveFresnel(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispWaveFresnel"))
{
}

} // namespace NxDisp
} // namespace NxView
