#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// RMS, distortion and crest factor of the waveform screen.
class NxContWaveRmsThdCf : public NxContainer {
public:
    NxContWaveRmsThdCf();
    ~NxContWaveRmsThdCf() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM; }
};

} // namespace NxContainer
