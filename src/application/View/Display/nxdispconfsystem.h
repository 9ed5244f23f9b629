#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 41; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfSystem : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfSystem(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
