#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 0, 80, 92, 94; this build does not offer its function yet and shows the
// not-available look.
class NxDispWaveRmsThdCf : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispWaveRmsThdCf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
