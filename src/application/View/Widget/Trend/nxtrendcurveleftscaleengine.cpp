/*
 * Chooses the limits of the value axis while it autoscales, then marks them with three major
 * ticks. Once fixed limits are set on the axis, only divideScale is used.
 */
#include "View/Widget/Trend/nxtrendcurveleftscaleengine.h"

#include <qwt_interval.h>
#include <qwt_scale_map.h>

#include <cmath>

namespace NxView {
namespace NxWidget {

namespace {
constexpr int TREND_AUTOSCALE_STEPS = 20;
} // namespace

NxTrendCurveLeftScaleEngine::NxTrendCurveLeftScaleEngine() : QwtLinearScaleEngine(10) {}

void NxTrendCurveLeftScaleEngine::autoScale(int, double& x1, double& x2, double& stepSize) const
{
    if (!std::isfinite(x1) || !std::isfinite(x2))
        return;
    QwtInterval interval = QwtInterval(x1, x2).normalized();
    // For data from 5 to 125 the margin is 10: the lower bound would be -5 and is held at 0, the
    // upper becomes 135.
    const double margin = interval.width() / 12.0;
    const double min = interval.minValue();
    const double max = interval.maxValue();
    double lower = min - margin;
    if (min >= 0.0 && lower <= 0.0)
        lower = 0.0;
    double upper = max + margin;
    if (max <= 0.0 && upper >= 0.0)
        upper = 0.0;
    interval = QwtInterval(lower, upper);

    if (testAttribute(QwtScaleEngine::Symmetric))
        interval = interval.symmetrize(reference());
    if (testAttribute(QwtScaleEngine::IncludeReference))
        interval = interval.extend(reference());
    // Constant data gives no width and no margin. buildInterval opens a range around the value, so
    // that the step below is not 0.
    if (interval.width() == 0.0)
        interval = buildInterval(interval.minValue());

    stepSize = QwtScaleArithmetic::divideInterval(interval.width(), TREND_AUTOSCALE_STEPS, base());
    // Aligning moves the limits out to multiples of the step, unless the engine is set to
    // floating.
    if (!testAttribute(QwtScaleEngine::Floating))
        interval = align(interval, stepSize);

    x1 = interval.minValue();
    x2 = interval.maxValue();
    if (testAttribute(QwtScaleEngine::Inverted)) {
        // An inverted axis runs from high to low, so the step must change sign along with the
        // swap.
        std::swap(x1, x2);
        stepSize = -stepSize;
    }
}

QwtScaleDiv NxTrendCurveLeftScaleEngine::divideScale(double y1, double y2, int, int, double) const
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // Limits 0 and 140 give ticks at 0, 70 and 140; the formula holds for reversed limits too.
    ticks[QwtScaleDiv::MajorTick] << y1 << y1 + (y2 - y1) * 0.5 << y2;
    return QwtScaleDiv(y1, y2, ticks);
}

} // namespace NxWidget
} // namespace NxView
