#pragma once

#include "View/Display/Recording/nxdisprecordlist.h"

namespace NxView {
namespace NxDisp {

// Display 73: the monitoring sessions on the card.
class NxDispMonitorRecordList : public NxDispRecordList {
    Q_OBJECT
public:
    NxDispMonitorRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView
