/*
 * Shows the voltage harmonics division's verdict and issues through the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorharmthd.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorHarmThd::NxDispMonitorHarmThd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 98)
{
    setObjectName(QStringLiteral("NxDispMonitorHarmThd"));
    setUpDivision(NxMonit::DIV_HARMONICS, QObject::tr("HARMONICS THD"));
}

void NxDispMonitorHarmThd::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // Lit after the base call, which turns off the highlight on each of the four division keys.
    shiftHighlight(uchar(NxMonit::DIV_HARMONICS));
}

} // namespace NxDisp
} // namespace NxView
