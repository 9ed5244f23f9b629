#pragma once

#include "View/Display/Configuration/nxdispconfquickstartpage.h"

namespace NxView {
namespace NxDisp {

// Monitoring quick start (display 25): the monitoring profile with its padlock, duration and campaign name.
class NxDispConfMonitorQuickstart : public NxDispConfQuickstartPage {
    Q_OBJECT
public:
    NxDispConfMonitorQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
