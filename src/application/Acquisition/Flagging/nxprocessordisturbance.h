#pragma once

#include "nxdistributionsystem.h"
#include "nxnominalfreq.h"
#include "nxprocessorsinkbase.h"
#include "nxprocessorsrcbase.h"

#include <QObject>

namespace NxAcquisition {

// Detector of dips, swells, interruptions, rapid voltage changes and signalling events on
// the half-cycle and 10/12-cycle frames. No event is detected yet: the half-cycle frames
// go on unchanged through its output, the 10/12-cycle frames end here.
class NxProcessorDisturbance : public QObject, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorDisturbance(NxProcessorSrcBase* source, QObject* parent);
    ~NxProcessorDisturbance() override;

    bool process(NxFrame& frame) override;

    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distribution = system; }
    void setUDinPtoN(float const& volts) { m_udinPtoN = volts; }
    void setUDinPtoP(float const& volts) { m_udinPtoP = volts; }
    void setThresholdDip(float value) { m_thresholdDip = value; }
    void setHystDip(float value) { m_hystDip = value; }
    void setThresholdSwell(float value) { m_thresholdSwell = value; }
    void setHystSwell(float value) { m_hystSwell = value; }
    void setThresholdInterrupt(float value) { m_thresholdInterrupt = value; }
    void setHystInterrupt(float value) { m_hystInterrupt = value; }
    void setThresholdRvc(float value) { m_thresholdRvc = value; }
    void setHystRvc(float value) { m_hystRvc = value; }
    void setThresholdMsv(float value) { m_thresholdMsv = value; }
    void setDurationMsv(unsigned int seconds) { m_durationMsv = seconds; }

private:
    NxConf::NxNominalFreq m_nominalFreq;
    NxConf::NxDistributionSystem m_distribution;
    float m_udinPtoN = 0;
    float m_udinPtoP = 0;
    float m_thresholdDip = 0;
    float m_hystDip = 0;
    float m_thresholdSwell = 0;
    float m_hystSwell = 0;
    float m_thresholdInterrupt = 0;
    float m_hystInterrupt = 0;
    float m_thresholdRvc = 0;
    float m_hystRvc = 0;
    float m_thresholdMsv = 0;
    unsigned int m_durationMsv = 0;
};

} // namespace NxAcquisition
