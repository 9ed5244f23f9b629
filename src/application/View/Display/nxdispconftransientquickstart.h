#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 43; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfTransientQuickStart : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfTransientQuickStart(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
