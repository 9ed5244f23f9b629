#pragma once

#include "nxdistributionsystem.h"
#include "nxprocessorsinkbase.h"
#include "nxprocessorsrcbase.h"

#include <QObject>

namespace NxConf {
class NxConfProgTrend;
}

namespace NxAcquisition {

class NxProcessorDisturbance;

// Marks the aggregated and trend frames that overlap a detected event. No event is
// detected yet, so every frame goes on unchanged through its output.
class NxProcessorFlagFrame : public QObject, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorFlagFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance, QObject* parent);
    ~NxProcessorFlagFrame() override;

    bool process(NxFrame& frame) override;

    void startTrend(NxConf::NxConfProgTrend& programmed);
    void stopTrend();
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distribution = system; }

signals:
    void errorFlagging();

private:
    NxProcessorDisturbance* m_disturbance;
    NxConf::NxDistributionSystem m_distribution;
};

} // namespace NxAcquisition
