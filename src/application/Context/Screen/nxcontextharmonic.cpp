#include "nxcontextharmonic.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextHarmonic::NxContextHarmonic(NxContextMgr* manager) : NxContextFilter(manager) {}

NxContextHarmonic::~NxContextHarmonic() = default;

void NxContextHarmonic::activate()
{
    m_filterMode = m_contextMgr->filterMode();
}

void NxContextHarmonic::deactivate()
{
    m_contextMgr->setFilterMode(m_filterMode);
}

} // namespace NxCtx
