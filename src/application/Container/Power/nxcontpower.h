#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Powers of the three lines and the total.
class NxContPower : public NxContainer {
public:
    NxContPower();
    ~NxContPower() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_POWER; }
};

} // namespace NxContainer
