#pragma once

#include <qwt_scale_engine.h>

namespace NxView {
namespace NxWidget {

// Value axis of the trend plot: ticks at both ends and the middle; while still autoscaled,
// a twelfth of the range as margin that never crosses 0.
class NxTrendCurveLeftScaleEngine : public QwtLinearScaleEngine {
public:
    NxTrendCurveLeftScaleEngine();

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

} // namespace NxWidget
} // namespace NxView
