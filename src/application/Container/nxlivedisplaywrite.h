#pragma once

#include "Common/nxdisplayid.h"

namespace NxContainer {

class NxContainer;

// Writer side of a live display, used by one display processor in the measurement thread.
class NxLiveDisplayWrite {
public:
    virtual ~NxLiveDisplayWrite() = default;
    virtual NxContainer* GetWriteContainer() = 0;
    virtual void SwapWriterContainer() = 0;
    virtual NxContainer* AddWriterContainer(NxView::NxDisp::NxDisplayId id) = 0;
};

} // namespace NxContainer
