#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxmodel.h"

namespace NxCtx {
class NxContextMgr;
}
namespace NxView {
namespace NxHead {
class NxHeader;
}
namespace NxMTab {
class NxMenu;
}
namespace NxDisp {

class NxDisplay;

// Builds the screen of a display identifier; the smallest model has no inrush function and
// gets the not-available screen in place of the inrush screens.
class NxDisplayFactory {
public:
    explicit NxDisplayFactory(NxCtx::NxModel model);
    virtual ~NxDisplayFactory() = default;
    NxDisplayFactory(NxDisplayFactory const&) = delete;
    NxDisplayFactory& operator=(NxDisplayFactory const&) = delete;

    static NxDisplayFactory& GetInstance();

    // A new screen, init() already called; the caller owns it.
    virtual NxDisplay* getNewFactory(NxDisplayId id, NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                     NxHead::NxHeader* header);

private:
    bool m_inrushAllowed;
};

} // namespace NxDisp
} // namespace NxView
