#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Start and stop controller of the alarm recording; it has no screen of its own.
class NxContextAlarmRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextAlarmRecording(NxContextMgr* manager);
    ~NxContextAlarmRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_ALARM_RECORDING; }
};

} // namespace NxCtx
