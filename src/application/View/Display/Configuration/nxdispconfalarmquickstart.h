#pragma once

#include "View/Display/Configuration/nxdispconfquickstartpage.h"

namespace NxView {
namespace NxDisp {

// Alarm quick start (display 6): duration, maximum count of alarms and campaign name.
class NxDispConfAlarmQuickstart : public NxDispConfQuickstartPage {
    Q_OBJECT
public:
    NxDispConfAlarmQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
