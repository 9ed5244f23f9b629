#pragma once

#include "View/Display/Configuration/nxdispconfquickstartpage.h"

namespace NxView {
namespace NxDisp {

// Transient quick start (display 43): duration, capture count and campaign name; its rows count from 0.
class NxDispConfTransientQuickStart : public NxDispConfQuickstartPage {
    Q_OBJECT
public:
    NxDispConfTransientQuickStart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
