#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Energy counters of the three lines and the total.
class NxContEnergy : public NxContainer {
public:
    NxContEnergy();
    ~NxContEnergy() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_ENERGY; }
};

} // namespace NxContainer
