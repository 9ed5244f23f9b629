#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Mains-signalling voltages.
class NxContMsv : public NxContainer {
public:
    NxContMsv();
    ~NxContMsv() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex channel, unsigned short flag) override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_MSV; }
};

} // namespace NxContainer
