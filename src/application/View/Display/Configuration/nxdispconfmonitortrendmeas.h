#pragma once

#include "View/Display/Configuration/nxdispconftrendmeas.h"

namespace NxView {
namespace NxDisp {

// "MONITORING MODE - TREND": the trend measures page over the one trend configuration of the
// monitoring profile being edited. Locked while that profile is read-only or a monitoring
// recording runs; it offers no quick start, no change of configuration and no validity marks.
class NxDispConfMonitorTrendMeas : public NxDispConfTrendMeas {
    Q_OBJECT
public:
    NxDispConfMonitorTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void init() override;
    // The validity of the quantities concerns the live configurations only: no marks here.
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

public slots:
    void updateMenuButtons() override;
    void updateTitleBar() override;

protected:
    // Only the monitoring recording and a read-only profile lock the rows.
    bool rowsEditable(bool atConstruction) override;
};

} // namespace NxDisp
} // namespace NxView
