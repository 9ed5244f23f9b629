#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 14; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfiguration : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfiguration(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, bool build);
};

} // namespace NxDisp
} // namespace NxView
