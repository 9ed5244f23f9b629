#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the Ethernet link; it has no screen of its own.
class NxContextNetworkEthernet : public NxContext {
    Q_OBJECT
public:
    explicit NxContextNetworkEthernet(NxContextMgr* manager);
    ~NxContextNetworkEthernet() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_ETHERNET; }
};

} // namespace NxCtx
