#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 68: the outcome of the rapid voltage changes division and its issues.
class NxDispMonitorRvc : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorRvc(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
