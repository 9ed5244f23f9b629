#pragma once

#include <qwt_scale_engine.h>

namespace NxView {
namespace NxWidget {

// Frequency axis: sixths of the range from 0, major at every other one.
class NxMsvBottomScaleEngine : public QwtScaleEngine {
public:
    NxMsvBottomScaleEngine();

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

} // namespace NxWidget
} // namespace NxView
