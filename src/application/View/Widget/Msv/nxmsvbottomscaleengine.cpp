/*
 * Divides the bottom axis at fixed fractions of its upper bound and leaves autoscaled limits
 * untouched.
 */
#include "View/Widget/Msv/nxmsvbottomscaleengine.h"

namespace NxView {
namespace NxWidget {

NxMsvBottomScaleEngine::NxMsvBottomScaleEngine()
{
    setBase(10);
}

void NxMsvBottomScaleEngine::autoScale(int, double&, double&, double&) const {}

QwtScaleDiv NxMsvBottomScaleEngine::divideScale(double x1, double x2, int, int, double) const
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // For 0 to 750 the majors are 0, 250, 500, 750 and the minors 125, 375, 625.
    for (int k = 0; k <= 6; ++k)
        ticks[k % 2 == 0 ? QwtScaleDiv::MajorTick : QwtScaleDiv::MinorTick] << x2 * k / 6.0;
    return QwtScaleDiv(x1, x2, ticks);
}

} // namespace NxWidget
} // namespace NxView
