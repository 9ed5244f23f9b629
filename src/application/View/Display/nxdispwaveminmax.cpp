#include "nxdispwaveminmax.h"

namespace NxView {
namespace NxDisp {

NxDispWaveMinMax::NxDispWaveMinMax(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispWaveMinMax"))
{
}

} // namespace NxDisp
} // namespace NxView
