#pragma once

#include "nxdispnotallowed.h"

namespace NxView {
namespace NxDisp {

// Screen of display 77; this build does not offer its function yet and shows the
// not-available look.
class NxDispPhotoViewer : public NxDispNotAllowed {
    Q_OBJECT
public:
    NxDispPhotoViewer(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, NxHead::NxHeader* header);
};

} // namespace NxDisp
} // namespace NxView
