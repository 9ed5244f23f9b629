#pragma once

#include "View/Display/Configuration/nxdispconftransientsurge.h"

namespace NxView {
namespace NxDisp {

// The surge trigger page of the monitoring profile being edited (display 28), locked by the
// monitoring recording, its rows also by the profile's read-only flag.
class NxDispConfMonitorTransientSurge : public NxDispConfTransientSurge {
    Q_OBJECT
public:
    NxDispConfMonitorTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void init() override;

public slots:
    void updateMenuButtons() override;

protected slots:
    void updateTitleBar() override;

protected:
    bool followedRecordingRuns() const override;
    bool rowsLocked() const override;
};

} // namespace NxDisp
} // namespace NxView
