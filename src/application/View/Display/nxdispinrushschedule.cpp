/*
 * Builds the screen through NxDispNotAllowed alone, giving it the name "NxDispInrushSchedule" and
 * a null header.
 */
#include "View/Display/nxdispinrushschedule.h"

namespace NxView {
namespace NxDisp {

NxDispInrushSchedule::NxDispInrushSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispInrushSchedule"))
{
}

} // namespace NxDisp
} // namespace NxView
