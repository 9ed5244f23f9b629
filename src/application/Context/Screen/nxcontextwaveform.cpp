#include "nxcontextwaveform.h"

#include "nxcontextmgr.h"

namespace NxCtx {

NxContextWaveform::NxContextWaveform(NxContextMgr* manager) : NxContextFilter(manager) {}

NxContextWaveform::~NxContextWaveform() = default;

void NxContextWaveform::activate()
{
    m_filterMode = m_contextMgr->filterMode();
}

void NxContextWaveform::deactivate()
{
    m_contextMgr->setFilterMode(m_filterMode);
}

} // namespace NxCtx
