/*
 * Sets up the transient campaign list on the shared list base, which gets the transient context
 * and a fixed 6, then refreshes the keys and warnings. With a null manager the context is null as
 * well.
 */
#include "View/Display/Recording/Transient/nxdisptransientrecordlist.h"

#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"

namespace NxView {
namespace NxDisp {

NxDispTransientRecordList::NxDispTransientRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordList(manager, manager ? manager->contextTransient() : nullptr, menu, id,
                       tr("TRANSIENT RECORDING LIST"), ICON_FOLDER, 6)
{
    setObjectName(QStringLiteral("DisplayTransientRecordList"));
    fillUnlessBackFrom(NxCtx::CONTEXT_TRANSIENT);
    updateMenuButtons();
    updateWarnings();
}

void NxDispTransientRecordList::updateMenuButtons()
{
    // The base call comes first so that it cannot overwrite the schedule key set below.
    NxDispRecordList::updateMenuButtons();
    NxCtx::NxContextRecording* context = recordingContext();
    if (context)
        setScheduleKey(context->scheduleDisplayStatus());
}

int16_t NxDispTransientRecordList::updateWarnings()
{
    showWarnings({1107}, {1115});
    return 0;
}

} // namespace NxDisp
} // namespace NxView
