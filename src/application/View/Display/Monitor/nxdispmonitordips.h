#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 62: the outcome of the dips division and its issues.
class NxDispMonitorDips : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorDips(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
