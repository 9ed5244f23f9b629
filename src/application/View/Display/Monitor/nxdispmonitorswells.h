#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 69: the outcome of the swells division and its issues.
class NxDispMonitorSwells : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorSwells(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
