#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the Wi-Fi access point; it has no screen of its own.
class NxContextNetworkWap : public NxContext {
    Q_OBJECT
public:
    explicit NxContextNetworkWap(NxContextMgr* manager);
    ~NxContextNetworkWap() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_WAP; }
};

} // namespace NxCtx
