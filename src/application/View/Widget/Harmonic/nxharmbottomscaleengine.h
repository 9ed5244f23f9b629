#pragma once

#include <qwt_scale_engine.h>

namespace NxView {
namespace NxWidget {

// Rank axis: a tick per rank, major at 0 and at the odd ranks.
class NxHarmBottomScaleEngine : public QwtScaleEngine {
public:
    NxHarmBottomScaleEngine();

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

} // namespace NxWidget
} // namespace NxView
