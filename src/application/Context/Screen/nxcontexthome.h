#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the home screen.
class NxContextHome : public NxContext {
    Q_OBJECT
public:
    explicit NxContextHome(NxContextMgr* manager);
    ~NxContextHome() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_HOME; }
    NxContextId type() override { return CONTEXT_HOME; }
};

} // namespace NxCtx
