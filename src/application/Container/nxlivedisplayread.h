#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"

#include <QObject>

namespace NxContainer {

class NxContainer;

// Reader side of a live display, used by the main window in the GUI thread.
class NxLiveDisplayRead : public QObject {
    Q_OBJECT
public:
    explicit NxLiveDisplayRead(QObject* parent = nullptr);
    ~NxLiveDisplayRead() override;

    virtual NxContainer* GetReaderContainer() = 0;
    // Takes the parked container out; the caller owns it.
    virtual NxContainer* getDisplayedContainer() = 0;
    // The parked container, left in place.
    virtual NxContainer* displayedContainer() = 0;
    virtual void SwapReaderContainer() = 0;
    // Looks at the parked container and marks it discarded, in one step against a taker in
    // another thread; false when none is parked.
    virtual bool noticeDisplayedContainer(NxView::NxDisp::NxDisplayId* type, bool* displayed, Nx::NxTimeSpec* time) = 0;
    // Ends a loan of getDisplayedContainer: parked again when the slot is still empty, else
    // destroyed (a newer one was parked since, and the screen holds a newer one still).
    virtual void giveBackDisplayedContainer(NxContainer* container) = 0;
};

} // namespace NxContainer
