#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 88; this build does not offer its function yet and shows the
// not-available look.
class NxDispTrendRecordList : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispTrendRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
};

} // namespace NxDisp
} // namespace NxView
