/*
 * Shows the current harmonics division's verdict and issues through the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorharmthdcurrent.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorHarmThdCurrent::NxDispMonitorHarmThdCurrent(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 98)
{
    // Icon 98 is also the voltage harmonics icon, so the title text tells the two screens apart.
    setObjectName(QStringLiteral("NxDispMonitorHarmThdCurrent"));
    setUpDivision(NxMonit::DIV_HARMONICS_CURRENT, QObject::tr("HARMONICS THD - CURRENT"));
}

void NxDispMonitorHarmThdCurrent::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    shiftHighlight(uchar(NxMonit::DIV_HARMONICS_CURRENT));
}

} // namespace NxDisp
} // namespace NxView
