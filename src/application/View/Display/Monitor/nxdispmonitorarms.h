#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 60: the outcome of the current RMS division and its issues.
class NxDispMonitorARms : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorARms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
