#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Start and stop controller of the monitoring recording; it has no screen of its own.
class NxContextMonitorRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMonitorRecording(NxContextMgr* manager);
    ~NxContextMonitorRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_MONITOR_RECORDING; }
};

} // namespace NxCtx
