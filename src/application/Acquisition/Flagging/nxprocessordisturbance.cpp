#include "nxprocessordisturbance.h"

#include "nxframe.h"

namespace NxAcquisition {

NxProcessorDisturbance::NxProcessorDisturbance(NxProcessorSrcBase* source, QObject* parent)
    : QObject(parent), NxProcessorSinkBase(source)
{
    setProcessorName("NxProcessorDisturbance");
}

NxProcessorDisturbance::~NxProcessorDisturbance() = default;

bool NxProcessorDisturbance::process(NxFrame& frame)
{
    if (frame.frameType() == NxFrameRaw::FRAME_1B)
        return push(frame);
    return true;
}

} // namespace NxAcquisition
