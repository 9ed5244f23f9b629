#pragma once

#include "View/Display/Recording/nxdisprecordlist.h"

namespace NxView {
namespace NxDisp {

// Display 2: the alarm campaigns on the card.
class NxDispAlarmRecordList : public NxDispRecordList {
    Q_OBJECT
public:
    NxDispAlarmRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView
