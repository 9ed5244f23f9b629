#pragma once

#include "nxalarmparameters.h"
#include "nxdistributionsystem.h"
#include "nxharmratiosref.h"
#include "nxnominalfreq.h"
#include "nxprocessordisplay.h"

#include <cstdint>

namespace NxAcquisition {

// Fills the alarm set-up page's container: which alarms the present wiring can evaluate.
// Until the alarms are evaluated every alarm counts as valid; one container per 200 ms
// power frame while the page is shown.
class NxProcessorAlarmValid : public NxProcessorDisplay {
    Q_OBJECT
public:
    NxProcessorAlarmValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorAlarmValid() override;

    bool process(NxFrame& frame) override;

    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distribution = system; }
    void setAlarmConf(uint8_t index, NxConf::NxAlarmParameters const& parameters);
    void setHarmonicRatioRef(NxConf::NxHarmRatiosRef const& reference) { m_harmRatiosRef = reference; }

private:
    NxConf::NxNominalFreq m_nominalFreq;
    NxConf::NxDistributionSystem m_distribution;
    NxConf::NxHarmRatiosRef m_harmRatiosRef;
};

} // namespace NxAcquisition
