#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 72; this build does not offer its function yet and shows the
// not-available look.
class NxDispMonitorRecordData : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispMonitorRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
