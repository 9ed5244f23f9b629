#pragma once

#include "nxalarmparameters.h"
#include "nxdistributionsystem.h"
#include "nxharmratiosref.h"
#include "nxnominalfreq.h"
#include "nxrecordingworker.h"
#include "nxtimespec.h"

#include <QString>
#include <cstdint>

namespace NxConf {
class NxConfProgAlarm;
class NxStopType;
} // namespace NxConf

namespace NxAcquisition {

// The alarm recording. No alarm is evaluated yet: it takes its settings, and its stop
// says that its frames can be unlinked.
class NxProcessorAlarm : public NxRecordingWorker {
    Q_OBJECT
public:
    NxProcessorAlarm(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorAlarm() override;

    int startAlarm(NxConf::NxConfProgAlarm const& programmed, QString const& folder);
    // Emits disconnectAllFrameAlarm.
    int stopAlarm(NxConf::NxStopType const& stopType);
    void moveStopProgrammed(Nx::NxTimeSpec const& stop);

    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distribution = system; }
    void setAlarmConf(uint8_t index, NxConf::NxAlarmParameters const& parameters);
    void setHarmonicRatioRef(NxConf::NxHarmRatiosRef const& reference) { m_harmRatiosRef = reference; }

signals:
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void disconnectAllFrameAlarm();

private:
    NxConf::NxNominalFreq m_nominalFreq;
    NxConf::NxDistributionSystem m_distribution;
    NxConf::NxHarmRatiosRef m_harmRatiosRef;
};

} // namespace NxAcquisition
