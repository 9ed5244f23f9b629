#include "View/Widget/Harmonic/nxharmbottomscaleengine.h"

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxHarmBottomScaleEngine::NxHarmBottomScaleEngine()
{
    setBase(10);
}

void NxHarmBottomScaleEngine::autoScale(int, double&, double&, double&) const {}

QwtScaleDiv NxHarmBottomScaleEngine::divideScale(double x1, double x2, int, int, double) const
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // Ranks are never negative; a range that is not a number gets no tick.
    const double low = std::max(0.0, std::min(x1, x2));
    const double high = std::max(x1, x2);
    if (high >= 0.0 && high < 1e6) {
        for (unsigned int i = static_cast<unsigned int>(low); i <= static_cast<unsigned int>(high); ++i) {
            if (i == 0 || i % 2 == 1)
                ticks[QwtScaleDiv::MajorTick] << double(i);
            else
                ticks[QwtScaleDiv::MinorTick] << double(i);
        }
    }
    return QwtScaleDiv(x1, x2, ticks);
}

} // namespace NxWidget
} // namespace NxView
