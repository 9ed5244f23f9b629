#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 53; this build does not offer its function yet and shows the
// not-available look.
class NxDispHome : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispHome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
