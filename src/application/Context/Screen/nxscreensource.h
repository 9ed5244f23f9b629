#pragma once

#include "Common/nxdisplayid.h"

#include <QObject>

namespace NxContainer {
class NxContainer;
}

namespace NxCtx {

// The main window as the screenshots see it. The window lies above the contexts and
// implements it; NxContextMgr::setMainWindow hands it to the screenshot manager.
class NxScreenSource {
public:
    virtual ~NxScreenSource() = default;

    // The window's object: it bounds the captures' lifetime and emits
    // displayUpdated(NxView::NxDisp::NxDisplayId, Nx::NxTimeSpec) after every refresh.
    virtual QObject* screenObject() = 0;
    // DISPLAY_NONE while no screen is shown.
    virtual NxView::NxDisp::NxDisplayId shownDisplayId() const = 0;
    virtual void freezeDisplay(bool freeze) = 0;
    // A loan of the shown screen's container, any thread; given back with the next call.
    virtual NxContainer::NxContainer* displayedContainer() = 0;
    virtual void giveBackDisplayedContainer(NxContainer::NxContainer* container) = 0;
};

} // namespace NxCtx
