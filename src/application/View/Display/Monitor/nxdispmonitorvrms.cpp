/*
 * Shows the voltage RMS division's verdict and issues through the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorvrms.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorVRms::NxDispMonitorVRms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 260)
{
    setObjectName(QStringLiteral("NxDispMonitorVRms"));
    setUpDivision(NxMonit::DIV_VRMS, QObject::tr("VRMS_"));
}

void NxDispMonitorVRms::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // Must stay after the base call, which would otherwise turn this highlight off again.
    shiftHighlight(uchar(NxMonit::DIV_VRMS));
}

} // namespace NxDisp
} // namespace NxView
