#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Start and stop controller of the transient and surge recording; it has no screen of its own.
class NxContextTransientRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextTransientRecording(NxContextMgr* manager);
    ~NxContextTransientRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_TRANSIENT_RECORDING; }
};

} // namespace NxCtx
