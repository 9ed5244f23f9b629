#include "View/Display/nxdispalarmrecorddata.h"

namespace NxView {
namespace NxDisp {

NxDispAlarmRecordData::NxDispAlarmRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                             NxHead::NxHeader* header)
    : NxDispNotAllowed(manager, nullptr, menu, id, header, QStringLiteral("NxDispAlarmRecordData"))
{
}

} // namespace NxDisp
} // namespace NxView
