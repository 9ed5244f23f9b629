#pragma once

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

    // Mirrors the sub-mode into the manager's current step, so going back returns to it.
    void setCurrentContextSubMode(NxContextMgr* manager, SubMode const& subMode)
    {
        if (manager != nullptr) {
            if (NxContextHistoryItem* item = manager->getCurrentHistoryItem())
                item->setSubMode(QVariant::fromValue(subMode));
        }
        m_subMode = subMode;
    }

protected:
    SubMode m_subMode;
};

} // namespace NxCtx
