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
