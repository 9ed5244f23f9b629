#pragma once

#include "nxrecordingworker.h"
#include "nxtimespec.h"

#include <QString>

namespace NxConf {
class NxConfInrush;
class NxConfProgInrush;
class NxStopType;
} // namespace NxConf

namespace NxAcquisition {

// The inrush recording. No capture is made yet: starts and stops are accepted.
class NxProcessorInrush : public NxRecordingWorker {
    Q_OBJECT
public:
    NxProcessorInrush(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorInrush() override;

    int startInrush(NxConf::NxConfProgInrush& programmed, NxConf::NxConfInrush& inrush, QString const& folder);
    int stopInrush(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
};

} // namespace NxAcquisition
