#pragma once

#include "View/Widget/Harmonic/nxharmleftscaledraw.h"

namespace NxView {
namespace NxWidget {

// Volt axis: labels "7.5 V", as wide whatever the range shown.
class NxMsvLeftScaleDraw : public NxHarmLeftScaleDraw {
public:
    NxMsvLeftScaleDraw();

    QwtText label(double value) const override;
};

} // namespace NxWidget
} // namespace NxView
