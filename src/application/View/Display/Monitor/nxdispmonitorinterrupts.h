#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 67: the outcome of the interruptions division and its issues.
class NxDispMonitorInterrupts : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorInterrupts(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
