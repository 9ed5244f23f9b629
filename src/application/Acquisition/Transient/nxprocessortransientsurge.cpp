#include "nxprocessortransientsurge.h"

#include "nxconfprogtransient.h"
#include "nxconftransient.h"
#include "nxstoptype.h"

namespace NxAcquisition {

NxProcessorTransientSurge::NxProcessorTransientSurge(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxRecordingWorker(source, parent, contextMgr)
{
    setProcessorName("NxProcessorTransientSurge");
}

NxProcessorTransientSurge::~NxProcessorTransientSurge() = default;

int NxProcessorTransientSurge::startTransient(NxConf::NxConfProgTransient& programmed,
                                              NxConf::NxConfTransient& transient, QString const& folder,
                                              NxProcessorSrcBase* root)
{
    Q_UNUSED(programmed)
    Q_UNUSED(transient)
    Q_UNUSED(folder)
    Q_UNUSED(root)
    return 0;
}

int NxProcessorTransientSurge::stop(NxConf::NxStopType const& stopType)
{
    Q_UNUSED(stopType)
    return 0;
}

void NxProcessorTransientSurge::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    Q_UNUSED(stop)
}

} // namespace NxAcquisition
