#include "nxprocessormonitor.h"

#include "nxconfprogmonitor.h"
#include "nxstoptype.h"

namespace NxAcquisition {

NxProcessorMonitor::NxProcessorMonitor(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxRecordingWorker(source, parent, contextMgr)
{
    setProcessorName("NxProcessorMonitor");
}

NxProcessorMonitor::~NxProcessorMonitor() = default;

int NxProcessorMonitor::startMonitor(NxConf::NxConfProgMonitor& programmed, QString const& folder,
                                     NxProcessorSrcBase* root)
{
    Q_UNUSED(programmed)
    Q_UNUSED(folder)
    Q_UNUSED(root)
    return 0;
}

int NxProcessorMonitor::stopMonitor(NxConf::NxStopType const& stopType)
{
    Q_UNUSED(stopType)
    return 0;
}

void NxProcessorMonitor::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    Q_UNUSED(stop)
}

void NxProcessorMonitor::newStatusRecAlarm(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    Q_UNUSED(status)
    Q_UNUSED(programmed)
}

void NxProcessorMonitor::newStatusRecTransient(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    Q_UNUSED(status)
    Q_UNUSED(programmed)
}

void NxProcessorMonitor::newStatusRecTrend(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    Q_UNUSED(status)
    Q_UNUSED(programmed)
}

} // namespace NxAcquisition
