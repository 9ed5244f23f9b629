#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Minimum and maximum values of the waveform screen.
class NxContWaveMinMax : public NxContainer {
public:
    NxContWaveMinMax();
    ~NxContWaveMinMax() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX; }
};

} // namespace NxContainer
