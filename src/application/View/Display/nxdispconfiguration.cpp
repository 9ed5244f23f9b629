#include "nxdispconfiguration.h"

namespace NxView {
namespace NxDisp {

NxDispConfiguration::NxDispConfiguration(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, bool build)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfiguration"))
{
    Q_UNUSED(build)
}

} // namespace NxDisp
} // namespace NxView
