#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcometable.h"

namespace NxView {
namespace NxDisp {

// Display 64: the outcome of the frequency division and its issues.
class NxDispMonitorFreq : public NxDispMonitorOutcomeTable {
    Q_OBJECT
public:
    NxDispMonitorFreq(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
};

} // namespace NxDisp
} // namespace NxView
