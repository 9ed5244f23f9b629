/*
 * Builds the screen through NxDispNotAllowed alone, passing the name "NxDispHelp" and a null
 * header.
 */
#include "View/Display/nxdisphelp.h"

namespace NxView {
namespace NxDisp {

NxDispHelp::NxDispHelp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispHelp"))
{
}

} // namespace NxDisp
} // namespace NxView
