#pragma once

#include "Common/nxtimestamp.h"
#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxAcquisition {
class NxFrame;
}

namespace NxContainer {

// Raw samples of 13 cycles of 512, then one scale factor per cycle.
struct NxSampleBlock_t {
    static constexpr unsigned CYCLES = 13;
    static constexpr unsigned SAMPLES_PER_CYCLE = 512;
    static constexpr unsigned SAMPLES = CYCLES * SAMPLES_PER_CYCLE;

    int16_t raw[SAMPLES];
    float scale[CYCLES];
};

// The waveform of one channel with its envelopes and the time of each cycle.
struct NxSamples_t {
    uint16_t zeroCrossing;
    NxSampleBlock_t samples;
    NxSampleBlock_t minSamples;
    NxSampleBlock_t maxSamples;
    Nx::NxTimeSpec utc[NxSampleBlock_t::CYCLES];
    Nx::NxTimeSpec step[NxSampleBlock_t::CYCLES];
};

// RMS, distortion and crest factor of the waveform screen, with the waveforms themselves.
class NxContWaveRmsThdCf : public NxContWave {
public:
    NxContWaveRmsThdCf();
    ~NxContWaveRmsThdCf() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM; }

    void setRms(ChannelIndex channel, float value);
    void setThdf(ChannelIndex channel, float value);
    void setThdr(ChannelIndex channel, float value);
    void setCf(ChannelIndex channel, float value);
    float rms(ChannelIndex channel) const;
    float thdf(ChannelIndex channel) const;
    float thdr(ChannelIndex channel) const;
    float cf(ChannelIndex channel) const;

    NxSamples_t* samples(ChannelIndex channel);
    // Extreme raw value of the envelope over [first, end), end limited to the block; its
    // first position goes to position.
    int16_t samplesMin(ChannelIndex channel, uint16_t first, uint16_t end, uint16_t* position) const;
    int16_t samplesMax(ChannelIndex channel, uint16_t first, uint16_t end, uint16_t* position) const;

    // The waveforms of one channel group: firstCycles cycles of first, then secondCycles
    // of second (a frame of the same type). False for a frame that carries no samples.
    bool setSamples(NxAcquisition::NxFrame const& first, NxAcquisition::NxFrame const& second, unsigned firstCycles,
                    unsigned secondCycles);

private:
    static constexpr int THDF_COUNT = 9; // no neutral entries

    int16_t scanExtreme(NxSampleBlock_t const& block, uint16_t first, uint16_t end, uint16_t* position,
                        bool wantMax) const;

    float m_rms[CHANNEL_COUNT];
    float m_thdf[THDF_COUNT];
    float m_thdr[CHANNEL_COUNT];
    float m_cf[CHANNEL_COUNT];
    NxSamples_t m_samples[CHANNEL_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
