#include "nxdisptransientrecordcurveclassic.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordCurveClassic::NxDispTransientRecordCurveClassic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                     NxDisplayId id, NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispTransientRecordCurveClassic"))
{
}

} // namespace NxDisp
} // namespace NxView
