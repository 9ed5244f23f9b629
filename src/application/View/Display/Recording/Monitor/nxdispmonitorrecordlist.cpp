/*
 * Presents the monitoring recordings through the base list, handing it the monitoring context
 * (null without a manager) and forcing the schedule key on whenever a recording context exists.
 */
#include "View/Display/Recording/Monitor/nxdispmonitorrecordlist.h"

#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"

namespace NxView {
namespace NxDisp {

NxDispMonitorRecordList::NxDispMonitorRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordList(manager, manager ? manager->contextMonitor() : nullptr, menu, id, tr("MONITOR RECORDING LIST"),
                       ICON_FOLDER, 6)
{
    setObjectName(QStringLiteral("DisplayMonitorRecordList"));
    fillUnlessBackFrom(NxCtx::CONTEXT_MONITOR);
    updateMenuButtons();
    updateWarnings();
}

void NxDispMonitorRecordList::updateMenuButtons()
{
    // The base sets its keys first, so that the schedule key forced on below is the last setting
    // made.
    NxDispRecordList::updateMenuButtons();
    // The monitoring's own schedule is always offered.
    if (recordingContext())
        setScheduleKey(true);
}

int16_t NxDispMonitorRecordList::updateWarnings()
{
    showWarnings({923}, {});
    return 0;
}

} // namespace NxDisp
} // namespace NxView
