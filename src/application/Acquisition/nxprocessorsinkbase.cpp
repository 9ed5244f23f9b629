#include "Acquisition/nxprocessorsinkbase.h"

#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <string>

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

void logInvalidFrameType(log4cplus::Logger const& logger, NxFrameRaw::NxFrameType type)
{
    const std::string line = fmt::format("invalid frame type got {} expected Frame0x", NxFrameRaw::frameTypeName(type));
    NX_ERROR(logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

} // namespace NxAcquisition
