#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Controller of the outcome screens of a monitoring session.
class NxContextMonitorOutcome : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMonitorOutcome(NxContextMgr* manager);
    ~NxContextMonitorOutcome() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_MONITOR_OUTCOME; }
};

} // namespace NxCtx
