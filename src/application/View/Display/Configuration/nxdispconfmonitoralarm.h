#pragma once

#include "View/Display/Configuration/nxdispconfalarm.h"

namespace NxView {
namespace NxDisp {

// "MONITORING MODE - ALARM": the alarm page over the alarm slots of the monitoring profile
// being edited. It follows the monitoring recording, locks every row while the profile is
// read-only, offers no quick start and names the profile in its title.
class NxDispConfMonitorAlarm : public NxDispConfAlarm {
    Q_OBJECT
public:
    NxDispConfMonitorAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void init() override;

protected:
    void getContextInfos(bool& recording, bool& readOnly) override;
    void updateTitleBar() override;
    NxCtx::NxRecordingStatus recordingStatus() const override;
    bool monitoringProfile() const override { return true; }

private slots:
    // Reads whether the profile being edited is read-only; takes the configuration lock.
    void refreshReadOnly();

private:
    // The focus is also redrawn from the password signal, sent under the configuration lock:
    // it reads this copy instead of asking for the lock again.
    bool m_readOnly = true;
};

} // namespace NxDisp
} // namespace NxView
