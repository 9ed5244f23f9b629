/*
 * Carries the figures of the waveform summary screen from the code that sets them to the JSON
 * output. Public accessors are thin: private helpers, chosen by array layout, check the channel
 * and do the access. A channel that a figure does not accept is reported, leaves the data
 * unchanged and is answered with a marker instead of a value.
 */
#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Summary table of the waveform screen: per channel RMS, distortion, crest factor and DC,
// per phase flicker and the current's loss factors.
class NxContWaveSummary : public NxContWave {
public:
    NxContWaveSummary();
    ~NxContWaveSummary() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY; }

    void setRms(ChannelIndex channel, float value);
    void setThdf(ChannelIndex channel, float value);
    void setThdr(ChannelIndex channel, float value);
    void setCf(ChannelIndex channel, float value);
    void setDc(ChannelIndex channel, float value);
    // These flags are separate from the ones the base class holds and go out under their own JSON
    // keys.
    void setFlagDc(ChannelIndex channel, uint16_t value);
    // Phase-to-neutral voltage channels V1, V2, V3 only.
    void setPstInst(ChannelIndex channel, float value);
    void setPst(ChannelIndex channel, float value);
    void setPlt(ChannelIndex channel, float value);
    // Phase currents A1, A2, A3 only.
    void setFhl(ChannelIndex channel, float value);
    void setFk(ChannelIndex channel, float value);
    void setKf(ChannelIndex channel, float value);

    float rms(ChannelIndex channel) const;
    float thdf(ChannelIndex channel) const;
    float thdr(ChannelIndex channel) const;
    float cf(ChannelIndex channel) const;
    float dc(ChannelIndex channel) const;
    // NO_FLAG answers both for a channel never set and for one out of range.
    uint16_t flagDc(ChannelIndex channel) const;
    // Any voltage channel of a phase answers that phase's value.
    float pstInst(ChannelIndex channel) const;
    float pst(ChannelIndex channel) const;
    float plt(ChannelIndex channel) const;
    // Read with A1, A2 or A3 only; another channel of the phase yields the marker.
    float fhl(ChannelIndex channel) const;
    float fk(ChannelIndex channel) const;
    float kf(ChannelIndex channel) const;

private:
    // Covers the channels below the neutral ones, three for each of three phases.
    static constexpr int THDF_COUNT = 9;
    static constexpr int PHASE_COUNT = 3;

    // The pointer carries no size, so accepted has to be the length of the array passed as values.
    void storeChannel(float* values, int accepted, ChannelIndex channel, float value);
    float channelValue(float const* values, int accepted, ChannelIndex channel) const;
    void storeVoltagePhase(float* values, ChannelIndex channel, float value);
    float voltagePhase(float const* values, ChannelIndex channel) const;
    void storeCurrentPhase(float* values, ChannelIndex channel, float value);
    float currentPhase(float const* values, ChannelIndex channel) const;
    void unknownChannel(int line) const;

    float m_rms[CHANNEL_COUNT];
    float m_thdf[THDF_COUNT];
    float m_thdr[CHANNEL_COUNT];
    float m_cf[CHANNEL_COUNT];
    // The PHASE_COUNT arrays are indexed by channel / 3, not by channel.
    float m_pstInst[PHASE_COUNT];
    float m_pst[PHASE_COUNT];
    float m_plt[PHASE_COUNT];
    float m_fhl[PHASE_COUNT];
    float m_fk[PHASE_COUNT];
    float m_kf[PHASE_COUNT];
    float m_dc[CHANNEL_COUNT];
    uint16_t m_flagDc[CHANNEL_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
