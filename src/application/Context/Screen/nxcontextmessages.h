#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the modal messages, put in front of the current screen.
class NxContextMessages : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMessages(NxContextMgr* manager);
    ~NxContextMessages() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_MESSAGES; }
    NxContextId type() override { return CONTEXT_MESSAGES; }
};

} // namespace NxCtx
