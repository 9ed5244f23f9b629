#include "nxdispwavermsthdcf.h"

namespace NxView {
namespace NxDisp {

NxDispWaveRmsThdCf::NxDispWaveRmsThdCf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispWaveRmsThdCf"))
{
}

} // namespace NxDisp
} // namespace NxView
