#pragma once

#include "View/Display/Configuration/nxdispconfquickstartpage.h"

namespace NxView {
namespace NxDisp {

// Inrush quick start (display 17): duration, the capture count (shown, never edited here) and campaign name.
class NxDispConfInrushQuickstart : public NxDispConfQuickstartPage {
    Q_OBJECT
public:
    NxDispConfInrushQuickstart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
