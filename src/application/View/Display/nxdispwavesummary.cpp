#include "nxdispwavesummary.h"

namespace NxView {
namespace NxDisp {

NxDispWaveSummary::NxDispWaveSummary(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispWaveSummary"))
{
}

} // namespace NxDisp
} // namespace NxView
