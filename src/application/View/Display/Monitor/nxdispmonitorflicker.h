#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 63: the outcome of the flicker division and its issues.
class NxDispMonitorFlicker : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorFlicker(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
