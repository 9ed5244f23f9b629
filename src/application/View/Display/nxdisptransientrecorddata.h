#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 81; this build does not offer its function yet and shows the
// not-available look.
class NxDispTransientRecordData : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispTransientRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                              NxHead::NxHeader* header);
};

} // namespace NxDisp
} // namespace NxView
