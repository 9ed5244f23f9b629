#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 78; this build does not offer its function yet and shows the
// not-available look.
class NxDispPower : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispPower(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
