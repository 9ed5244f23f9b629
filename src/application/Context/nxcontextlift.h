#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// A context whose screens have a scrolled list and nothing else of their own.
class NxContextLift : public NxContext {
    Q_OBJECT
public:
    explicit NxContextLift(NxContextMgr* manager);
    ~NxContextLift() override;

signals:
    void liftUpSelected();
    void liftDownSelected();
};

} // namespace NxCtx
