/*
 * Shows the swells division's verdict and issues, laid out by the shared outcome table.
 */
#include "View/Display/Monitor/nxdispmonitorswells.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorSwells::NxDispMonitorSwells(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 212)
{
    setObjectName(QStringLiteral("NxDispMonitorSwells"));
    setUpDivision(NxMonit::DIV_SWELLS, QObject::tr("SWELLS"));
}

void NxDispMonitorSwells::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // The base call redraws the page with no division key lit, so the highlight is put back here.
    shiftHighlight(uchar(NxMonit::DIV_SWELLS));
}

} // namespace NxDisp
} // namespace NxView
