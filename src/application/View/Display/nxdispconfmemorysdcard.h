#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 21; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfMemorySdcard : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfMemorySdcard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
