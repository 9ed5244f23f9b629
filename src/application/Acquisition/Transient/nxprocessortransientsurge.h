#pragma once

#include "nxrecordingworker.h"
#include "nxtimespec.h"

#include <QString>

namespace NxConf {
class NxConfProgTransient;
class NxConfTransient;
class NxStopType;
} // namespace NxConf

namespace NxAcquisition {

// The transient and surge recording. No capture is made yet, so it links nothing to the
// root it is given.
class NxProcessorTransientSurge : public NxRecordingWorker {
    Q_OBJECT
public:
    NxProcessorTransientSurge(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorTransientSurge() override;

    int startTransient(NxConf::NxConfProgTransient& programmed, NxConf::NxConfTransient& transient,
                       QString const& folder, NxProcessorSrcBase* root);
    int stop(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);

signals:
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
};

} // namespace NxAcquisition
