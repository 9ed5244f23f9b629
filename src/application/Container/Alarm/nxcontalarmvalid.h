#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Alarm thresholds that can be evaluated with the present wiring.
class NxContAlarmValid : public NxContainer {
public:
    NxContAlarmValid();
    ~NxContAlarmValid() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_CONF_ALARM; }
};

} // namespace NxContainer
