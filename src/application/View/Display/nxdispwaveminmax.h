#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 91; this build does not offer its function yet and shows the
// not-available look.
class NxDispWaveMinMax : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispWaveMinMax(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
