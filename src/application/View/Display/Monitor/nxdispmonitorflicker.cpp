/*
 * Binds the shared outcome table to DIV_FLICKER: construction fixes the division and title, and a
 * menu refresh lets the base do its part before shiftHighlight gets the same division.
 */
#include "View/Display/Monitor/nxdispmonitorflicker.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorFlicker::NxDispMonitorFlicker(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 34)
{
    setObjectName(QStringLiteral("NxDispMonitorFlicker"));
    setUpDivision(NxMonit::DIV_FLICKER, QObject::tr("FLICKER"));
}

void NxDispMonitorFlicker::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    shiftHighlight(uchar(NxMonit::DIV_FLICKER));
}

} // namespace NxDisp
} // namespace NxView
