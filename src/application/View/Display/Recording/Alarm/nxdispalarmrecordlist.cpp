/*
 * Ties the shared recording list to the alarm context, its title and its warnings. The base class
 * does the listing; the overrides here run on top of it, once at construction and again on later
 * updates.
 */
#include "View/Display/Recording/Alarm/nxdispalarmrecordlist.h"

#include "Context/Recording/nxcontextalarm.h"
#include "Context/nxcontextid.h"
#include "Context/nxcontextmgr.h"

namespace NxView {
namespace NxDisp {

NxDispAlarmRecordList::NxDispAlarmRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispRecordList(manager, manager ? manager->contextAlarm() : nullptr, menu, id, tr("ALARM RECORDING LIST"),
                       ICON_FOLDER, 6)
{
    setObjectName(QStringLiteral("DisplayAlarmRecordList"));
    fillUnlessBackFrom(NxCtx::CONTEXT_ALARM);
    updateMenuButtons();
    updateWarnings();
}

void NxDispAlarmRecordList::updateMenuButtons()
{
    NxDispRecordList::updateMenuButtons();
    NxCtx::NxContextRecording* context = recordingContext();
    // Without a manager the list has no context, and the schedule key stays as the base left it.
    if (context)
        setScheduleKey(context->scheduleDisplayStatus());
}

int16_t NxDispAlarmRecordList::updateWarnings()
{
    showWarnings({111}, {117});
    return 0;
}

} // namespace NxDisp
} // namespace NxView
