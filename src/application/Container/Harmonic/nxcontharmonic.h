#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxFrameRaw {
template <unsigned short Orders>
struct NxHarm;
struct NxHarmDephas;
} // namespace NxFrameRaw

namespace NxAcquisition {
struct NxFrameSomHarmRatio;
struct NxFrameSomHarmRatioFun;
} // namespace NxAcquisition

namespace NxContainer {

// Spectra of one channel; entry k of a 128-entry row is rank k (0 the DC component).
struct NxHarmonic_t {
    static constexpr int RANKS = 128;
    static constexpr int DEPHAS_RANKS = 64;
    float values[RANKS];
    float ratio[RANKS];
    float ratioMax[RANKS];
    float ratioMin[RANKS];
    float ratioFun[RANKS];
    float ratioFunMax[RANKS];
    float ratioFunMin[RANKS];
    // Entry 1, the fundamental, is the reference and stays 0; entry 0 carries nothing.
    float dephas[DEPHAS_RANKS];
};

// Inter-harmonic spectra of one channel, 127 groups per row.
struct NxInterHarmonic_t {
    static constexpr int RANKS = 127;
    float values[RANKS];
    float ratio[RANKS];
    float ratioMax[RANKS];
    float ratioMin[RANKS];
    float ratioFun[RANKS];
    float ratioFunMax[RANKS];
    float ratioFunMin[RANKS];
};

// Harmonic analysis of the eleven channels. Values relative to the fundamental, THDf and the
// distortion exist for the nine phase channels only; the neutral rows keep the marker.
class NxContHarmonic : public NxContWave {
public:
    NxContHarmonic();
    ~NxContHarmonic() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_HARMONIC; }

    // Block copies from the frames, whose channel order is A, U, V rather than the index order.
    void setHarm(NxFrameRaw::NxHarm<128> const* harmonics, NxFrameRaw::NxHarm<127> const* interHarmonics);
    void setHarmDephas(NxFrameRaw::NxHarmDephas const* dephasing);
    void setHarmRatio(NxAcquisition::NxFrameSomHarmRatio const* current,
                      NxAcquisition::NxFrameSomHarmRatio const* maximum,
                      NxAcquisition::NxFrameSomHarmRatio const* minimum);
    void setHarmRatioFun(NxAcquisition::NxFrameSomHarmRatioFun const* current,
                         NxAcquisition::NxFrameSomHarmRatioFun const* maximum,
                         NxAcquisition::NxFrameSomHarmRatioFun const* minimum);

    void setHRms(ChannelIndex channel, float value);
    void setThdf(ChannelIndex channel, float value);
    void setThdr(ChannelIndex channel, float value);
    void setDistortion(ChannelIndex channel, float value);
    float hrms(ChannelIndex channel) const;
    float thdf(ChannelIndex channel) const;
    float thdr(ChannelIndex channel) const;
    float distortion(ChannelIndex channel) const;
    // A bad channel answers the record of channel 0 (V1).
    NxHarmonic_t* harmonics(ChannelIndex channel);
    NxInterHarmonic_t* interHarmonics(ChannelIndex channel);

private:
    static constexpr int PHASE_CHANNELS = 9;

    void store(float* values, int count, ChannelIndex channel, float value, const char* warning);
    float value(float const* values, int count, ChannelIndex channel, const char* warning) const;

    float m_hrms[CHANNEL_COUNT];
    float m_thdf[PHASE_CHANNELS];
    float m_thdr[CHANNEL_COUNT];
    float m_distortion[PHASE_CHANNELS];
    NxHarmonic_t m_harmonics[CHANNEL_COUNT];
    NxInterHarmonic_t m_interHarmonics[CHANNEL_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
