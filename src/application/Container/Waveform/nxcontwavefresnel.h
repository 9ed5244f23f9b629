/*
 * Declares the container of the Fresnel screen, whose arrays differ in length and in the index
 * they start from. Each inline accessor passes its own array and index range to the private
 * helpers, so a wrong range in one of these lines is a wrong memory bound.
 */
#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Phasors of the fundamentals: RMS values, phase angles, voltage-current shifts and the
// unbalance ratios of the currents (index 1) and voltages (index 2).
class NxContWaveFresnel : public NxContWave {
public:
    NxContWaveFresnel();
    ~NxContWaveFresnel() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL; }

    void setFundamental(ChannelIndex channel, float value) { store(m_fundamental, 0, CHANNEL_COUNT, channel, value); }
    // Only the nine phase channels have an angle; the neutral channels are reported and their
    // value is dropped.
    void setDephasing(ChannelIndex channel, float value) { store(m_dephasing, 0, PHASE_CHANNELS, channel, value); }
    void setDephasingVA(int phase, float value) { store(m_dephasingVA, 0, PHASES, phase, value); }
    // The end is exclusive, so the valid indexes are 1 and 2; 0 is reported as unknown.
    void setNegativeSeqUnbRatio(int index, float value) { store(m_negativeSeqUnbRatio, 1, 3, index, value); }
    void setZeroSeqUnbRatio(int index, float value) { store(m_zeroSeqUnbRatio, 1, 3, index, value); }
    float fundamental(ChannelIndex channel) const { return value(m_fundamental, 0, CHANNEL_COUNT, channel); }
    float dephasing(ChannelIndex channel) const { return value(m_dephasing, 0, PHASE_CHANNELS, channel); }
    float dephasingVA(int phase) const { return value(m_dephasingVA, 0, PHASES, phase); }
    float negativeSeqUnbRatio(int index) const { return value(m_negativeSeqUnbRatio, 1, 3, index); }
    float zeroSeqUnbRatio(int index) const { return value(m_zeroSeqUnbRatio, 1, 3, index); }

private:
    // Three phases with three channels each; the neutrals come after them in the channel order.
    static constexpr int PHASE_CHANNELS = 9;
    static constexpr int PHASES = 3;

    // Entries first..end-1 live at 0..end-first-1.
    void store(float* values, int first, int end, int index, float value);
    float value(float const* values, int first, int end, int index) const;

    float m_fundamental[CHANNEL_COUNT];
    float m_dephasing[PHASE_CHANNELS];
    float m_dephasingVA[PHASES];
    float m_negativeSeqUnbRatio[2];
    float m_zeroSeqUnbRatio[2];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
