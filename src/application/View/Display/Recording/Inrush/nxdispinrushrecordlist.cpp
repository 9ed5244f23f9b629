/*
 * Sets up the shared campaign list for inrush recordings: the constructor asks the base to fill
 * the list, then refreshes keys and warnings.
 */
#include "View/Display/Recording/Inrush/nxdispinrushrecordlist.h"

#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"

namespace NxView {
namespace NxDisp {

NxDispInrushRecordList::NxDispInrushRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordList(manager, manager ? manager->contextInrush() : nullptr, menu, id, tr("INRUSH RECORDING LIST"),
                       ICON_FOLDER, 6)
{
    setObjectName(QStringLiteral("DisplayInrushRecordList"));
    fillUnlessBackFrom(NxCtx::CONTEXT_INRUSH);
    updateMenuButtons();
    updateWarnings();
}

void NxDispInrushRecordList::updateMenuButtons()
{
    NxDispRecordList::updateMenuButtons();
    setScheduleKey(true);
}

int16_t NxDispInrushRecordList::updateWarnings()
{
    // Code 807 is the one code handed over, and the result stays 0, so callers cannot read it as a
    // count.
    showWarnings({807}, {});
    return 0;
}

} // namespace NxDisp
} // namespace NxView
