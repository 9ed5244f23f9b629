#pragma once

#include "Acquisition/Alarm/nxalarmacq.h"
#include "Acquisition/nxprocessordisplay.h"

#include <array>

namespace NxAcquisition {

// Tells the alarm set-up page which of the 40 slots can be evaluated now: a slot whose
// values in the latest frame carrying them include the incompatible marker (the measure
// does not exist for the present wiring or settings) is not valid.
class NxProcessorAlarmValid : public NxProcessorDisplay {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = NxAlarmSettings::SLOT_COUNT;

    // Reads the locating settings and the configured slots under the configuration lock.
    NxProcessorAlarmValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorAlarmValid() override;

    void startDisplay() override;
    bool process(NxFrame& frame) override;

    // Loaded whether enabled or not; the short periods are evaluated on the frames that
    // are at the screen's pace (0.5c, 150/180c, 10s on 10/12c; 3s on 200ms).
    void setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters);
    void setNominalFreq(NxConf::NxNominalFreq const& frequency) { m_nominalFreq = frequency; }
    void setHarmonicRatioRef(NxConf::NxHarmRatiosRef const& reference) { m_harmRatiosRef = reference; }
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distribution = system; }
    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    NxConf::NxHarmRatiosRef harmonicRatioRef() const { return m_harmRatiosRef; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }

    void resetAllAlarm();
    void setAlarmValid(NxFrame& frame);

private:
    std::array<NxAlarmAcq, SLOT_COUNT> m_slots;
    bool m_valid[SLOT_COUNT];
    NxConf::NxNominalFreq m_nominalFreq;
    NxConf::NxHarmRatiosRef m_harmRatiosRef;
    NxConf::NxDistributionSystem m_distribution;
};

} // namespace NxAcquisition
