#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 74; this build does not offer its function yet and shows the
// not-available look.
class NxDispMonitorSchedule : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispMonitorSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
