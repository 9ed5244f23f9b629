/*
 * Forwards construction to NxDispNotAllowed with the name "NxDispInrushRecordData" and passes on
 * the header it is given, which may be null.
 */
#include "View/Display/nxdispinrushrecorddata.h"

namespace NxView {
namespace NxDisp {

NxDispInrushRecordData::NxDispInrushRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                               NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispInrushRecordData"))
{
}

} // namespace NxDisp
} // namespace NxView
