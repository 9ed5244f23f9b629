#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Fresnel diagram of the fundamentals.
class NxContWaveFresnel : public NxContainer {
public:
    NxContWaveFresnel();
    ~NxContWaveFresnel() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL; }
};

} // namespace NxContainer
