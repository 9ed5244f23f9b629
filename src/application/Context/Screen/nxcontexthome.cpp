#include "Context/Screen/nxcontexthome.h"

namespace NxCtx {

NxContextHome::NxContextHome(NxContextMgr* manager) : NxContext(manager)
{
    m_valid = true;
}

NxContextHome::~NxContextHome() = default;

QVector<short> NxContextHome::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    return m_warnings;
}

} // namespace NxCtx
