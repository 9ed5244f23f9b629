/*
 * Shows the phase balancing division's verdict and issues through the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorunbalance.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorUnbalance::NxDispMonitorUnbalance(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 20)
{
    setObjectName(QStringLiteral("NxDispMonitorUnbalance"));
    setUpDivision(NxMonit::DIV_UNBALANCE, QObject::tr("PHASE BALANCING"));
}

void NxDispMonitorUnbalance::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // Runs on each page change too, since the base slot calls this override after storing the new
    // shift.
    shiftHighlight(uchar(NxMonit::DIV_UNBALANCE));
}

} // namespace NxDisp
} // namespace NxView
