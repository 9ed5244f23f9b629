#pragma once

#include "nxcontainer.h"

namespace NxContainer {

// Signal state shown on every screen; it keeps no channel flags.
class NxContSig : public NxContainer {
public:
    NxContSig();
    ~NxContSig() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_SIGNAGE; }
};

} // namespace NxContainer
