#include "nxcontextpower.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextPower::NxContextPower(NxContextMgr* manager) : NxContextFilter(manager) {}

NxContextPower::~NxContextPower() = default;

void NxContextPower::activate()
{
    m_filterMode = m_contextMgr->filterMode();
}

void NxContextPower::deactivate()
{
    m_contextMgr->setFilterMode(m_filterMode);
}

} // namespace NxCtx
