#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Start and stop controller of the inrush recording; it has no screen of its own.
class NxContextInrushRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextInrushRecording(NxContextMgr* manager);
    ~NxContextInrushRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_INRUSH_RECORDING; }
};

} // namespace NxCtx
