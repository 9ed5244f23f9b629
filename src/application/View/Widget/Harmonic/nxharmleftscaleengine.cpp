#include "View/Widget/Harmonic/nxharmleftscaleengine.h"

namespace NxView {
namespace NxWidget {

NxHarmLeftScaleEngine::NxHarmLeftScaleEngine()
{
    setBase(10);
}

void NxHarmLeftScaleEngine::autoScale(int, double&, double&, double&) const {}

QwtScaleDiv NxHarmLeftScaleEngine::divideScale(double y1, double y2, int, int, double) const
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // From 0 whatever the lower bound: a zoomed range keeps its ticks on the full scale's grid.
    ticks[QwtScaleDiv::MajorTick] << 0.0 << y2 * 0.5 << y2;
    return QwtScaleDiv(y1, y2, ticks);
}

} // namespace NxWidget
} // namespace NxView
