/*
 * Builds the screen through NxDispNotAllowed alone, giving it the name "NxDispInrushRecordList"
 * and a null header.
 */
#include "View/Display/nxdispinrushrecordlist.h"

namespace NxView {
namespace NxDisp {

NxDispInrushRecordList::NxDispInrushRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispInrushRecordList"))
{
}

} // namespace NxDisp
} // namespace NxView
