#pragma once

#include "Container/nxcontainer.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Phase-order check: state 0 not evaluated, 1 order correct, 2 order wrong.
struct NxPhaseRotation {
    uint32_t state = 0;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
};

enum NxPhaseRotationIdx : uint8_t { PHASE_ROTATION_VOLTAGE = 0, PHASE_ROTATION_CURRENT = 1, PHASE_ROTATION_COUNT = 2 };

// Signal state shown around every screen's values: frequency, phase checks, saturations and
// the security indicator. It keeps no channel flags and writes nothing.
class NxContSig : public NxContainer {
public:
    NxContSig();
    NxContSig(NxContSig const& other) = default;
    ~NxContSig() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_SIGNAGE; }

    float freq() const { return m_freq; }
    void setFreq(float freq) { m_freq = freq; }
    bool rotationPhase() const { return m_rotationPhase; }
    void setRotationPhase(bool failed) { m_rotationPhase = failed; }
    bool indicatorSecur() const { return m_indicatorSecur; }
    void setIndicatorSecur(bool on) { m_indicatorSecur = on; }
    // Indexes 0 and 1 only.
    NxPhaseRotation reversePhase(NxPhaseRotationIdx index) const { return m_reversePhase[index]; }
    void setReversePhase(NxPhaseRotationIdx index, NxPhaseRotation rotation) { m_reversePhase[index] = rotation; }
    // A bad channel answers true.
    bool saturated(ChannelIndex channel) const;
    void setSaturated(ChannelIndex channel, bool on);

    // Everything, the frequency included.
    void setContain(NxContSig const& other);
    // The screens' copy: the frequency stays, it reaches them through the container itself.
    NxContSig& operator=(NxContSig const& other);
    // The frequency and the records' other words are not compared.
    bool operator==(NxContSig const& other) const;
    bool operator!=(NxContSig const& other) const { return !(*this == other); }

private:
    void copyState(NxContSig const& other);

    bool m_saturated[CHANNEL_COUNT];
    bool m_indicatorSecur = false;
    NxPhaseRotation m_reversePhase[PHASE_ROTATION_COUNT];
    float m_freq;
    bool m_rotationPhase = false;
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
