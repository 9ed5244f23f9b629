#include "View/Display/nxdispalarmrecordlist.h"

namespace NxView {
namespace NxDisp {

NxDispAlarmRecordList::NxDispAlarmRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispAlarmRecordList"))
{
}

} // namespace NxDisp
} // namespace NxView
