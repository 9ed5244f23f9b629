#pragma once

#include "View/Display/nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 54; this build does not offer its function yet and shows the
// not-available look.
class NxDispInrushRecordData : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispInrushRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                           NxHead::NxHeader* header);
};

} // namespace NxDisp
} // namespace NxView
