#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 67; this build does not offer its function yet and shows the
// not-available look.
class NxDispMonitorInterrupts : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispMonitorInterrupts(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
