#pragma once

#include "View/Widget/Harmonic/nxharmtopscaledraw.h"

namespace NxView {
namespace NxWidget {

// Cursor axis of the trend plot.
class NxTrendCurveTopScaleDraw : public NxHarmTopScaleDraw {
public:
    NxTrendCurveTopScaleDraw() = default;

    QwtText label(double value) const override;
};

} // namespace NxWidget
} // namespace NxView
