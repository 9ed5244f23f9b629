#pragma once

#include <qwt_scale_engine.h>

namespace NxView {
namespace NxWidget {

// Division of a cursor axis: the given range, with major ticks at its two ends only.
class NxWaveformTopScaleEngine : public QwtScaleEngine {
public:
    NxWaveformTopScaleEngine();

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

} // namespace NxWidget
} // namespace NxView
