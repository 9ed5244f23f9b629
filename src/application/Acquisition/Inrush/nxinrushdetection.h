#pragma once

#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxnominalfreq.h"

#include <QObject>

#include <cstdint>

namespace NxAcquisition {

class NxFrame;

// Where captures started and ended in one half-cycle frame: bit i stands for half-cycle i.
struct NxInrushDetectionResult {
    uint32_t triggerMaskA1 = 0;
    uint32_t triggerMaskA2 = 0;
    uint32_t triggerMaskA3 = 0;
    uint32_t endMaskA1 = 0;
    uint32_t endMaskA2 = 0;
    uint32_t endMaskA3 = 0;
    // Bit 0, 1 or 2 while a capture triggered on phase 1, 2 or 3 is in progress; 0 when none.
    uint32_t captureState = 0;
};

// Start and end of an inrush current on the half-cycle RMS currents of the watched phases:
// a capture starts when one rises strictly above the trigger threshold and ends when all of
// them are strictly below the back threshold in the same half-cycle. The capture state is
// the caller's: it goes out in the result and comes back with the next frame.
class NxInrushDetection : public QObject {
    Q_OBJECT
public:
    explicit NxInrushDetection(QObject* parent = nullptr);
    ~NxInrushDetection() override;

    void setNominalFrequency(NxConf::NxNominalFreq const& frequency) { m_nominalFrequency = frequency; }
    void setTrigThreshold(float amperes) { m_trigThreshold = amperes; }
    void setBackThreshold(float amperes) { m_backThreshold = amperes; }
    // "A1", "A2", "A3" watch one phase, "AN" all three; any other filter changes nothing.
    void setValidPhases(NxConf::NxCurrentFilter const& filter);

    // The frame must be a half-cycle frame ("Frame1b").
    void frameAnalyze(NxFrame& frame, unsigned int state, NxInrushDetectionResult* result) const;

    // Back threshold of a trigger threshold and a hysteresis setting.
    static float backThresholdOf(float trigger, NxConf::NxCurrentHysteresis const& hysteresis);

private:
    NxConf::NxNominalFreq m_nominalFrequency{NxConf::NOMINAL_FREQ_50HZ};
    float m_trigThreshold = 0.0f;
    float m_backThreshold = 0.0f;
    uint32_t m_validPhases = 0;
};

} // namespace NxAcquisition
