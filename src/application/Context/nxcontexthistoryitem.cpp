#include "Context/nxcontexthistoryitem.h"

#include <utility>

namespace NxCtx {

NxContextHistoryItem::NxContextHistoryItem(NxContext* context, QVariant subMode, unsigned char subMenu)
    : m_context(context), m_subMode(std::move(subMode)), m_subMenu(subMenu)
{
}

bool NxContextHistoryItem::operator==(NxContextHistoryItem const& other) const
{
    if (m_context != other.m_context)
        return false;
    if (!other.m_subMode.isValid())
        return true;
    return m_subMode == other.m_subMode;
}

} // namespace NxCtx
