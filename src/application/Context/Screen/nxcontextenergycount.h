#pragma once

#include "nxcontext.h"

namespace NxCtx {

// Controller of the energy counting; it has no screen of its own.
class NxContextEnergyCount : public NxContext {
    Q_OBJECT
public:
    explicit NxContextEnergyCount(NxContextMgr* manager);
    ~NxContextEnergyCount() override;

    // The counting becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_ENERGY_COUNT; }
};

} // namespace NxCtx
