/*
 * Adapts the common recording list to trend campaigns by giving it the trend context, a title and
 * the warning codes to show.
 */
#include "View/Display/Recording/Trend/nxdisptrendrecordlist.h"

#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"

namespace NxView {
namespace NxDisp {

NxDispTrendRecordList::NxDispTrendRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordList(manager, manager ? manager->contextTrend() : nullptr, menu, id, tr("TREND RECORDING LIST"),
                       ICON_FOLDER, 6)
{
    setObjectName(QStringLiteral("DisplayTrendRecordList"));
    fillUnlessBackFrom(NxCtx::CONTEXT_TREND);
    updateMenuButtons();
    updateWarnings();
}

void NxDispTrendRecordList::updateMenuButtons()
{
    // The base call comes first, then the schedule key follows the status held by the context.
    // Without a context that key stays as the base left it.
    NxDispRecordList::updateMenuButtons();
    NxCtx::NxContextRecording* context = recordingContext();
    if (context)
        setScheduleKey(context->scheduleDisplayStatus());
}

int16_t NxDispTrendRecordList::updateWarnings()
{
    showWarnings({1205}, {1212});
    return 0;
}

} // namespace NxDisp
} // namespace NxView
