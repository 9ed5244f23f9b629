#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the help pages.
class NxContextHelp : public NxContext {
    Q_OBJECT
public:
    explicit NxContextHelp(NxContextMgr* manager);
    ~NxContextHelp() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_HELP; }
    NxContextId type() override { return CONTEXT_HELP; }
};

} // namespace NxCtx
