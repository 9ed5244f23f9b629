#pragma once

#include "nxrecordingworker.h"
#include "nxtimespec.h"

#include <QString>

namespace NxConf {
class NxConfProgMonitor;
class NxConfProgRec;
class NxStopType;
} // namespace NxConf

namespace NxAcquisition {

// The monitoring recording. No session runs yet: its status stays "stopped", so the other
// recordings are stored outside any session folder.
class NxProcessorMonitor : public NxRecordingWorker {
    Q_OBJECT
public:
    NxProcessorMonitor(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorMonitor() override;

    int startMonitor(NxConf::NxConfProgMonitor& programmed, QString const& folder, NxProcessorSrcBase* root);
    int stopMonitor(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);
    NxStatusRec statusMonitor() const { return RecIdle; }

public slots:
    void newStatusRecAlarm(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void newStatusRecTransient(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void newStatusRecTrend(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
};

} // namespace NxAcquisition
