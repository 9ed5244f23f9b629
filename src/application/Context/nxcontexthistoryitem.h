#pragma once

#include <QVariant>

namespace NxCtx {

class NxContext;

// One navigation step: a context, its sub-mode (invalid when it has none) and a sub-menu.
class NxContextHistoryItem {
public:
    NxContextHistoryItem() = default;
    NxContextHistoryItem(NxContext* context, QVariant subMode, unsigned char subMenu);

    NxContext* getContext() const { return m_context; }
    QVariant getSubMode() const { return m_subMode; }
    void setSubMode(QVariant const& subMode) { m_subMode = subMode; }
    unsigned char getSubMenu() const { return m_subMenu; }
    // The step's sub-mode as the given context reads it: only a step of that context, carrying
    // a value of that context's own sub-mode type, answers; any other step answers false.
    template <typename SubMode> bool subModeOf(NxContext const* owner, SubMode& mode) const
    {
        if (owner == nullptr || m_context != owner || m_subMode.userType() != qMetaTypeId<SubMode>())
            return false;
        mode = m_subMode.value<SubMode>();
        return true;
    }
    void setSubMenu(unsigned char subMenu) { m_subMenu = subMenu; }

    // Not symmetric: when the right-hand step has no sub-mode only the contexts are
    // compared. The sub-menu is never compared.
    bool operator==(NxContextHistoryItem const& other) const;

private:
    NxContext* m_context = nullptr;
    QVariant m_subMode;
    unsigned char m_subMenu = 0;
};

} // namespace NxCtx
