#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <array>
#include <log4cplus/logger.h>

namespace NxContainer {

// One mains-signalling level with its extremes, in volts.
struct NxMS_t {
    float value;
    float min;
    float max;
};

// One voltage spectrum of 750 bins with its maximum spectrum, in volts.
struct NxBin_t {
    static constexpr int BIN_COUNT = 750;
    float bin[BIN_COUNT];
    float binMax[BIN_COUNT];
};

// Levels of the two mains-signalling frequencies and the voltage spectra. Indexes are
// phases: 0..2 for U1..U3 or V1..V3, 3 for VN where a member has it.
class NxContMsv : public NxContWave {
public:
    using Bins = std::array<float, NxBin_t::BIN_COUNT>;

    NxContMsv();
    ~NxContMsv() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_MSV; }

    void setUms1(ChannelIndex phase, float value, float maximum, float minimum);
    void setUms2(ChannelIndex phase, float value, float maximum, float minimum);
    void setVms1(ChannelIndex phase, float value, float maximum, float minimum);
    void setVms2(ChannelIndex phase, float value, float maximum, float minimum);
    void setUbin(ChannelIndex phase, Bins const* bins, Bins const* maxima);
    void setVbin(ChannelIndex phase, Bins const* bins, Bins const* maxima);
    // A bad index answers the record of index 0.
    NxMS_t* ums1(ChannelIndex phase);
    NxMS_t* ums2(ChannelIndex phase);
    NxMS_t* vms1(ChannelIndex phase);
    NxMS_t* vms2(ChannelIndex phase);
    NxBin_t* ubin(ChannelIndex phase);
    NxBin_t* vbin(ChannelIndex phase);
    void setBinStepFrequency(float step) { m_binStep = step; }
    float binStepFrequency() const { return m_binStep; }

private:
    static constexpr int PHASES = 3;

    void storeLevel(NxMS_t* records, int count, ChannelIndex phase, float value, float maximum, float minimum,
                    const char* warning);
    void storeBins(NxBin_t* records, ChannelIndex phase, Bins const* bins, Bins const* maxima, const char* warning);
    template <typename T>
    T* record(T* records, ChannelIndex phase, const char* warning);

    NxMS_t m_ums1[PHASES];
    NxMS_t m_ums2[PHASES];
    NxMS_t m_vms1[PHASES + 1];
    NxMS_t m_vms2[PHASES + 1];
    NxBin_t m_ubin[PHASES];
    NxBin_t m_vbin[PHASES];
    float m_binStep = 1.0f;
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
