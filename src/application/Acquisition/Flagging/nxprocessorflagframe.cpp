#include "nxprocessorflagframe.h"

#include "nxconfprogtrend.h"
#include "nxframe.h"

namespace NxAcquisition {

NxProcessorFlagFrame::NxProcessorFlagFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                                           QObject* parent)
    : QObject(parent), NxProcessorSinkBase(source), m_disturbance(disturbance)
{
    setProcessorName("NxProcessorFlagFrame");
}

NxProcessorFlagFrame::~NxProcessorFlagFrame() = default;

bool NxProcessorFlagFrame::process(NxFrame& frame)
{
    return push(frame);
}

void NxProcessorFlagFrame::startTrend(NxConf::NxConfProgTrend& programmed)
{
    Q_UNUSED(programmed)
}

void NxProcessorFlagFrame::stopTrend() {}

} // namespace NxAcquisition
