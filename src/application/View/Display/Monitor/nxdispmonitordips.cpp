/*
 * Binds the shared outcome table to DIV_DIPS: the division and title are set once on construction,
 * and every menu refresh ends by handing the same division to shiftHighlight.
 */
#include "View/Display/Monitor/nxdispmonitordips.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorDips::NxDispMonitorDips(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 65)
{
    setObjectName(QStringLiteral("NxDispMonitorDips"));
    setUpDivision(NxMonit::DIV_DIPS, QObject::tr("DIPS"));
}

void NxDispMonitorDips::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    shiftHighlight(uchar(NxMonit::DIV_DIPS));
}

} // namespace NxDisp
} // namespace NxView
