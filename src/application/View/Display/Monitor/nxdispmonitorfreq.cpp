/*
 * Shows the frequency division's verdict and issues; NxDispMonitorOutcomeTable does the building.
 */
#include "View/Display/Monitor/nxdispmonitorfreq.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorFreq::NxDispMonitorFreq(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 87)
{
    setObjectName(QStringLiteral("NxDispMonitorFreq"));
    setUpDivision(NxMonit::DIV_FREQUENCY, QObject::tr("FREQUENCY"));
}

void NxDispMonitorFreq::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    // The base call has just cleared the highlights of keys 4 to 7, so this must follow it.
    shiftHighlight(uchar(NxMonit::DIV_FREQUENCY));
}

} // namespace NxDisp
} // namespace NxView
