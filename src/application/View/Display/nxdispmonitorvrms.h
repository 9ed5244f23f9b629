#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 70; this build does not offer its function yet and shows the
// not-available look.
class NxDispMonitorVRms : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispMonitorVRms(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
