#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Start and stop controller of the trend recording; it has no screen of its own.
class NxContextTrendRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextTrendRecording(NxContextMgr* manager);
    ~NxContextTrendRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_TREND_RECORDING; }
};

} // namespace NxCtx
