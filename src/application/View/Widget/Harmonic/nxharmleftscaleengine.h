#pragma once

#include <qwt_scale_engine.h>

namespace NxView {
namespace NxWidget {

// Value axis of the bar charts: three major ticks, at 0, half the top and the top.
class NxHarmLeftScaleEngine : public QwtScaleEngine {
public:
    NxHarmLeftScaleEngine();

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

} // namespace NxWidget
} // namespace NxView
