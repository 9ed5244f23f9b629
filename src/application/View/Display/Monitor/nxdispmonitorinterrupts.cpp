/*
 * Shows the interruptions division's verdict and issues, built by the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorinterrupts.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorInterrupts::NxDispMonitorInterrupts(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 117)
{
    setObjectName(QStringLiteral("NxDispMonitorInterrupts"));
    setUpDivision(NxMonit::DIV_INTERRUPTIONS, QObject::tr("INTERRUPTIONS"));
}

void NxDispMonitorInterrupts::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // Has to come last: the base call resets the division keys, and off this division's page
    // nothing is lit.
    shiftHighlight(uchar(NxMonit::DIV_INTERRUPTIONS));
}

} // namespace NxDisp
} // namespace NxView
