#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 51; this build does not offer its function yet and shows the
// not-available look.
class NxDispHarmonic : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispHarmonic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
