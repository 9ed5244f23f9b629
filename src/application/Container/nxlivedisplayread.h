#pragma once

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
};

} // namespace NxContainer
