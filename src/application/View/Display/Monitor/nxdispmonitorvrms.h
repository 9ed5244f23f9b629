#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 70: the outcome of the voltage RMS division and its issues.
class NxDispMonitorVRms : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorVRms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
