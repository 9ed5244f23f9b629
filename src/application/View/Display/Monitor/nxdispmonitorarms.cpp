/*
 * Binds the shared outcome table to DIV_ARMS: the constructor sets the division and its title, and
 * each menu refresh runs the base's version before passing the same division to shiftHighlight.
 */
#include "View/Display/Monitor/nxdispmonitorarms.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorARms::NxDispMonitorARms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispMonitorOutcomeTable(manager, menu, id, QString(), 11)
{
    setObjectName(QStringLiteral("NxDispMonitorARms"));
    setUpDivision(NxMonit::DIV_ARMS, QObject::tr("ARMS_"));
}

void NxDispMonitorARms::updateMenuButtons()
{
    NxDispMonitorOutcomeTable::updateMenuButtons();
    shiftHighlight(uchar(NxMonit::DIV_ARMS));
}

} // namespace NxDisp
} // namespace NxView
