#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 36; this build does not offer its function yet and shows the
// not-available look.
class NxDispConfNetworkWifi : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispConfNetworkWifi(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
