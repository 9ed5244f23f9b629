#include "nxprocessortrend.h"

#include "nxconfprogtrend.h"
#include "nxstoptype.h"

namespace NxAcquisition {

NxProcessorTrend::NxProcessorTrend(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxRecordingWorker(source, parent, contextMgr)
{
    setProcessorName("NxProcessorTrend");
}

NxProcessorTrend::~NxProcessorTrend() = default;

int NxProcessorTrend::startTrend(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend, QString const& folder)
{
    Q_UNUSED(trend)
    Q_UNUSED(folder)
    m_frameMask = programmed.getListFrame();
    return 0;
}

int NxProcessorTrend::stopTrend(NxConf::NxStopType const& stopType)
{
    Q_UNUSED(stopType)
    const uint16_t mask = m_frameMask;
    m_frameMask = 0;
    emit disconnectAllFrameTrend(mask);
    return 0;
}

bool NxProcessorTrend::moveStartTrend(Nx::NxTimeSpec const& start)
{
    Q_UNUSED(start)
    return true;
}

bool NxProcessorTrend::moveStopTrendProgmmed(NxConf::NxConfProgTrend& programmed, Nx::NxTimeSpec* stop)
{
    Q_UNUSED(programmed)
    Q_UNUSED(stop)
    return true;
}

} // namespace NxAcquisition
