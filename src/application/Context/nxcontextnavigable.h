#pragma once

#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"

#include <QVariant>

namespace NxCtx {

// Second base of a screen context: keeps the context's sub-mode, which the manager puts
// back into the history when the user returns to the function.
template <typename SubMode>
class NxContextNavigable {
public:
    explicit NxContextNavigable(SubMode initial) : m_subMode(initial) {}
    virtual ~NxContextNavigable() = default;

    SubMode subMode() const { return m_subMode; }
    void setSubMode(SubMode subMode) { m_subMode = subMode; }

    // Mirrors the sub-mode into the manager's current step, so going back returns to it. A
    // step of another context is never written.
    void setCurrentContextSubMode(NxContextMgr* manager, SubMode const& subMode)
    {
        if (manager != nullptr) {
            NxContextHistoryItem* item = manager->getCurrentHistoryItem();
            if (item != nullptr && item->getContext() == self())
                item->setSubMode(QVariant::fromValue(subMode));
        }
        m_subMode = subMode;
    }
    // The sub-mode of the current step when that step is this context's own; false otherwise.
    bool historySubModeOf(NxContextMgr const* manager, SubMode& subMode) const
    {
        NxContextHistoryItem* item = manager != nullptr ? manager->getCurrentHistoryItem() : nullptr;
        return item != nullptr && item->subModeOf(self(), subMode);
    }

protected:
    SubMode m_subMode;

private:
    NxContext const* self() const { return dynamic_cast<NxContext const*>(this); }
};

} // namespace NxCtx
