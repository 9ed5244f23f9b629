/*
 * Divides an axis over exactly the range it is given: autoScale leaves bounds and step untouched,
 * and divideScale ignores the step arguments.
 */
#include "View/Widget/Waveform/nxwaveformtopscaleengine.h"

namespace NxView {
namespace NxWidget {

NxWaveformTopScaleEngine::NxWaveformTopScaleEngine() : QwtScaleEngine()
{
    setBase(10);
}

void NxWaveformTopScaleEngine::autoScale(int, double&, double&, double&) const {}

QwtScaleDiv NxWaveformTopScaleEngine::divideScale(double x1, double x2, int, int, double) const
{
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    ticks[QwtScaleDiv::MajorTick] << x1 << x2;
    return QwtScaleDiv(x1, x2, ticks);
}

} // namespace NxWidget
} // namespace NxView
