/*
 * Declares the container of the waveform min/max screen: five arrays over the same channels, with
 * one checked store and one checked read behind all accessors. The arrays are independent, so
 * setting an RMS value leaves its extremes untouched.
 */
#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// RMS values, their extremes and the peaks of the waveform min/max screen; the extremes
// are kept upstream.
class NxContWaveMinMax : public NxContWave {
public:
    NxContWaveMinMax();
    ~NxContWaveMinMax() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX; }

    void setRms(ChannelIndex channel, float value) { store(m_rms, channel, value); }
    // Overwrites without comparing: after 10, a call with 8 leaves 8 as the maximum.
    void setRmsMax(ChannelIndex channel, float value) { store(m_rmsMax, channel, value); }
    void setRmsMin(ChannelIndex channel, float value) { store(m_rmsMin, channel, value); }
    void setPeakPlus(ChannelIndex channel, float value) { store(m_peakPlus, channel, value); }
    void setPeakMinus(ChannelIndex channel, float value) { store(m_peakMinus, channel, value); }
    // A bad channel answers a quiet NaN.
    float rms(ChannelIndex channel) const { return value(m_rms, channel); }
    float rmsMax(ChannelIndex channel) const { return value(m_rmsMax, channel); }
    float rmsMin(ChannelIndex channel) const { return value(m_rmsMin, channel); }
    float peakPlus(ChannelIndex channel) const { return value(m_peakPlus, channel); }
    float peakMinus(ChannelIndex channel) const { return value(m_peakMinus, channel); }

private:
    // The array behind values must have CHANNEL_COUNT entries, as that is the bound checked.
    void store(float* values, ChannelIndex channel, float value);
    // Channels that are valid but not yet set answer the error marker stored by the constructor.
    float value(float const* values, ChannelIndex channel) const;

    float m_rms[CHANNEL_COUNT];
    float m_rmsMax[CHANNEL_COUNT];
    float m_rmsMin[CHANNEL_COUNT];
    float m_peakPlus[CHANNEL_COUNT];
    float m_peakMinus[CHANNEL_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
