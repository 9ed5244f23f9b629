/*
 * Builds a placeholder screen through NxDispNotAllowed and, unlike a screen with a null header,
 * forwards the caller's header.
 */
#include "nxdispphotoviewer.h"

namespace NxView {
namespace NxDisp {

NxDispPhotoViewer::NxDispPhotoViewer(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                     NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispPhotoViewer"))
{
}

} // namespace NxDisp
} // namespace NxView
