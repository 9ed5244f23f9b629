#include "nxprocessorinrush.h"

#include "nxconfinrush.h"
#include "nxconfproginrush.h"
#include "nxstoptype.h"

namespace NxAcquisition {

NxProcessorInrush::NxProcessorInrush(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxRecordingWorker(source, parent, contextMgr)
{
    setProcessorName("NxProcessorInrush");
}

NxProcessorInrush::~NxProcessorInrush() = default;

int NxProcessorInrush::startInrush(NxConf::NxConfProgInrush& programmed, NxConf::NxConfInrush& inrush,
                                   QString const& folder)
{
    Q_UNUSED(programmed)
    Q_UNUSED(inrush)
    Q_UNUSED(folder)
    return 0;
}

int NxProcessorInrush::stopInrush(NxConf::NxStopType const& stopType)
{
    Q_UNUSED(stopType)
    return 0;
}

void NxProcessorInrush::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    Q_UNUSED(stop)
}

} // namespace NxAcquisition
