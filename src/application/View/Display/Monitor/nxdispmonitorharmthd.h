#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 65: the outcome of the voltage harmonics (THD) division and its issues.
class NxDispMonitorHarmThd : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorHarmThd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
