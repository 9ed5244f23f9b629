#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Summary table of the waveform screen.
class NxContWaveSummary : public NxContainer {
public:
    NxContWaveSummary();
    ~NxContWaveSummary() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY; }
};

} // namespace NxContainer
