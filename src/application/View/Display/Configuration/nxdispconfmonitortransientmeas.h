#pragma once

#include "View/Display/Configuration/nxdispconftransientmeas.h"

namespace NxView {
namespace NxDisp {

// The transient trigger page of the monitoring profile being edited, current (display 27) or
// voltage (29): the profile's settings, locked by the monitoring recording, its rows also by
// the profile's read-only flag.
class NxDispConfMonitorTransientMeas : public NxDispConfTransientMeas {
    Q_OBJECT
public:
    NxDispConfMonitorTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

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
