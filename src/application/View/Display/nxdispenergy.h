#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 50; this build does not offer its function yet and shows the
// not-available look.
class NxDispEnergy : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
