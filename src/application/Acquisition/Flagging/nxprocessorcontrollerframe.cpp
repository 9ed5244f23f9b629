#include "nxprocessorcontrollerframe.h"

#include "nxframe.h"

namespace NxAcquisition {

NxProcessorControllerFrame::NxProcessorControllerFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                                                       NxProcessorFlagFrame* flagging)
    : NxProcessorSinkBase(source), m_disturbance(disturbance), m_flagging(flagging)
{
    setProcessorName("NxProcessorControllerFrame");
}

NxProcessorControllerFrame::~NxProcessorControllerFrame() = default;

bool NxProcessorControllerFrame::process(NxFrame& frame)
{
    return push(frame);
}

void NxProcessorControllerFrame::stopFlagging() {}

} // namespace NxAcquisition
