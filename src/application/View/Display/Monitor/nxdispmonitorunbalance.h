#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 71: the outcome of the phase balancing division and its issues.
class NxDispMonitorUnbalance : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorUnbalance(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
