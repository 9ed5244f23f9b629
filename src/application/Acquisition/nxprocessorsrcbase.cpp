#include "Acquisition/nxprocessorsrcbase.h"

#include "../FrameRaw/nxframe.h"
#include "Acquisition/nxprocessorsink.h"

namespace NxAcquisition {

NxProcessorSrcBase::NxProcessorSrcBase() = default;

NxProcessorSrcBase::~NxProcessorSrcBase() = default;

bool NxProcessorSrcBase::link(NxFrameRaw::NxFrameType type, NxProcessorSink& sink)
{
    QVector<NxProcessorSink*>& list = m_sinks[type];
    if (list.lastIndexOf(&sink) >= 0)
        return false;
    list.append(&sink);
    return true;
}

bool NxProcessorSrcBase::unlink(NxFrameRaw::NxFrameType type, NxProcessorSink& sink)
{
    auto it = m_sinks.find(type);
    if (it == m_sinks.end())
        return false;
    return it->removeOne(&sink);
}

bool NxProcessorSrcBase::push(NxFrame& frame)
{
    QVector<NxProcessorSink*>& list = m_sinks[frame.frameType()];
    bool result = true;
    for (NxProcessorSink* sink : list) {
        if (sink->isActive())
            result = sink->process(frame) && result;
    }
    return result;
}

void NxProcessorSrcBase::useFrame(NxFrame& frame)
{
    Q_UNUSED(frame)
}

void NxProcessorSrcBase::unuseFrame(NxFrame& frame)
{
    Q_UNUSED(frame)
}

void NxProcessorSrcBase::unlinkAllFrameType(NxFrameRaw::NxFrameType type)
{
    auto it = m_sinks.find(type);
    if (it != m_sinks.end())
        it->clear();
}

void NxProcessorSrcBase::unlinkAll()
{
    for (int t = 0; t < NxFrameRaw::FRAME_NONE; ++t)
        unlinkAllFrameType(NxFrameRaw::NxFrameType(t));
}

} // namespace NxAcquisition
