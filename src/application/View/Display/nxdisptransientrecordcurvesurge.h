#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 85; this build does not offer its function yet and shows the
// not-available look.
class NxDispTransientRecordCurveSurge : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                    NxHead::NxHeader* header);
};

} // namespace NxDisp
} // namespace NxView
