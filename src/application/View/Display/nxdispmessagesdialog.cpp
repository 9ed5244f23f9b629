/*
 * Shows the not-available look for the messages display by forwarding everything to
 * NxDispNotAllowed.
 */
#include "nxdispmessagesdialog.h"

namespace NxView {
namespace NxDisp {

NxDispMessagesDialog::NxDispMessagesDialog(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispMessagesDialog"))
{
}

} // namespace NxDisp
} // namespace NxView
