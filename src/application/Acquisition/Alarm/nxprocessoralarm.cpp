#include "nxprocessoralarm.h"

#include "nxconfprogalarm.h"
#include "nxstoptype.h"

namespace NxAcquisition {

NxProcessorAlarm::NxProcessorAlarm(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxRecordingWorker(source, parent, contextMgr)
{
    setProcessorName("NxProcessorAlarm");
}

NxProcessorAlarm::~NxProcessorAlarm() = default;

int NxProcessorAlarm::startAlarm(NxConf::NxConfProgAlarm const& programmed, QString const& folder)
{
    Q_UNUSED(programmed)
    Q_UNUSED(folder)
    return 0;
}

int NxProcessorAlarm::stopAlarm(NxConf::NxStopType const& stopType)
{
    Q_UNUSED(stopType)
    emit disconnectAllFrameAlarm();
    return 0;
}

void NxProcessorAlarm::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    Q_UNUSED(stop)
}

void NxProcessorAlarm::setAlarmConf(uint8_t index, NxConf::NxAlarmParameters const& parameters)
{
    Q_UNUSED(index)
    Q_UNUSED(parameters)
}

} // namespace NxAcquisition
