/*
 * Builds a placeholder screen through NxDispNotAllowed, forwarding the caller's header together
 * with the menu, display id and its own class name.
 */
#include "View/Display/nxdisptransientrecorddata.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordData::NxDispTransientRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                                     NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispTransientRecordData"))
{
}

} // namespace NxDisp
} // namespace NxView
