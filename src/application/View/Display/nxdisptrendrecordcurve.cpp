#include "nxdisptrendrecordcurve.h"

namespace NxView {
namespace NxDisp {

NxDispTrendRecordCurve::NxDispTrendRecordCurve(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                               NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispTrendRecordCurve"))
{
}

} // namespace NxDisp
} // namespace NxView
