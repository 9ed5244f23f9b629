#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 66: the outcome of the current harmonics (THD) division and its issues.
class NxDispMonitorHarmThdCurrent : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorHarmThdCurrent(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
