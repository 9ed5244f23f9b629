#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Trend measures that can be recorded with the present wiring.
class NxContTrendValid : public NxContainer {
public:
    NxContTrendValid();
    ~NxContTrendValid() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES; }
};

} // namespace NxContainer
