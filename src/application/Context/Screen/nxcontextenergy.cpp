#include "nxcontextenergy.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextEnergy::NxContextEnergy(NxContextMgr* manager) : NxContextFilter(manager) {}

NxContextEnergy::~NxContextEnergy() = default;

void NxContextEnergy::activate()
{
    m_filterMode = m_contextMgr->filterMode();
}

void NxContextEnergy::deactivate()
{
    m_contextMgr->setFilterMode(m_filterMode);
}

} // namespace NxCtx
