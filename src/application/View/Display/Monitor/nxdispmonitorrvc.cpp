/*
 * Shows the rapid voltage change division's verdict and issues through the shared table.
 */
#include "View/Display/Monitor/nxdispmonitorrvc.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorRvc::NxDispMonitorRvc(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 192)
{
    setObjectName(QStringLiteral("DispMonitorRvc"));
    setUpDivision(NxMonit::DIV_RVC, QObject::tr("RAPID VOLT. CHANGE"));
}

void NxDispMonitorRvc::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // Follows the base call, which clears the division keys, and does nothing when the division is
    // off the page.
    shiftHighlight(uchar(NxMonit::DIV_RVC));
}

} // namespace NxDisp
} // namespace NxView
