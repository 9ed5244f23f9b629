#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 63; this build does not offer its function yet and shows the
// not-available look.
class NxDispMonitorFlicker : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispMonitorFlicker(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
