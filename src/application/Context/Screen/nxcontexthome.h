#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Controller of the home screen: the manager and the home screen handle its buttons, so it
// holds no state and acts on no key.
class NxContextHome : public NxContext {
    Q_OBJECT
public:
    explicit NxContextHome(NxContextMgr* manager);
    ~NxContextHome() override;

    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_HOME; }
    NxContextId type() override { return CONTEXT_HOME; }
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
};

} // namespace NxCtx
