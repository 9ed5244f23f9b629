#include "nxdisptransientrecordcurvesurge.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordCurveSurge::NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                 NxDisplayId id, NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispTransientRecordCurveSurge"))
{
}

} // namespace NxDisp
} // namespace NxView
