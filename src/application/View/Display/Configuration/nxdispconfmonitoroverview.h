#pragma once

#include "View/Display/Configuration/nxdispconfiguration.h"

namespace NxView {
namespace NxDisp {

// Overview of the monitoring profile being edited (display 24): the set-up grid with the parts
// a profile holds enabled (the measurement set-up ones in bold, as the profile shares them),
// the profile's name in the title, and its deletion unless it is a factory profile.
class NxDispConfMonitorOverview : public NxDispConfiguration {
    Q_OBJECT
public:
    NxDispConfMonitorOverview(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void init() override {}

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents();
};

} // namespace NxDisp
} // namespace NxView
