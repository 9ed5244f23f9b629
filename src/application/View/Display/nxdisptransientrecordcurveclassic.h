#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 84; this build does not offer its function yet and shows the
// not-available look.
class NxDispTransientRecordCurveClassic : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispTransientRecordCurveClassic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                      NxHead::NxHeader* header);
};

} // namespace NxDisp
} // namespace NxView
