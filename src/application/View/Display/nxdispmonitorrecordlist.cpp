/*
 * Builds a placeholder screen entirely from NxDispNotAllowed, passing a null header and its own
 * class name.
 */
#include "View/Display/nxdispmonitorrecordlist.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorRecordList::NxDispMonitorRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMonitorRecordList"))
{
}

} // namespace NxDisp
} // namespace NxView
