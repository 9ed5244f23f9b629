#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Harmonic spectrum of every channel.
class NxContHarmonic : public NxContainer {
public:
    NxContHarmonic();
    ~NxContHarmonic() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_HARMONIC; }
};

} // namespace NxContainer
