#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 12; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfEnergy : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
