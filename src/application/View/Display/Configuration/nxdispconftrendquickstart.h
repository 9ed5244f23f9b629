#pragma once

#include "View/Display/Configuration/nxdispconfquickstartpage.h"

namespace NxView {
namespace NxDisp {

// Trend quick start (display 47): duration, trend set-up, aggregation period and campaign name.
class NxDispConfTrendQuickstart : public NxDispConfQuickstartPage {
    Q_OBJECT
public:
    NxDispConfTrendQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
