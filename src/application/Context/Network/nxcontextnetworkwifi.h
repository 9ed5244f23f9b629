#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the Wi-Fi station; it has no screen of its own.
class NxContextNetworkWifi : public NxContext {
    Q_OBJECT
public:
    explicit NxContextNetworkWifi(NxContextMgr* manager);
    ~NxContextNetworkWifi() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_WIFI; }
};

} // namespace NxCtx
