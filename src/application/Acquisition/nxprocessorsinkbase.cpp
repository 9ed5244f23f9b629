#include "nxprocessorsinkbase.h"

#include "nxprocessorsrcbase.h"

namespace NxAcquisition {

NxProcessorSinkBase::NxProcessorSinkBase(NxProcessorSrcBase* source) : m_source(source) {}

void NxProcessorSinkBase::emitUseFrame(NxFrame& frame)
{
    if (m_source)
        m_source->useFrame(frame);
}

void NxProcessorSinkBase::emitUnuseFrame(NxFrame& frame)
{
    if (m_source)
        m_source->unuseFrame(frame);
}

} // namespace NxAcquisition
