/*
 * Turns a bin index into a frequency label by multiplying it by the step given at construction.
 */
#include "View/Widget/Msv/nxmsvbottomscaledraw.h"

#include "tools/Value/nxvalue.h"

#include <qwt_text.h>

namespace NxView {
namespace NxWidget {

// The step has no setter, so another bin width needs a new draw object.
NxMsvBottomScaleDraw::NxMsvBottomScaleDraw(double stepFreq) : m_stepFreq(stepFreq)
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    enableComponent(QwtAbstractScaleDraw::Labels, true);
    setTickLength(QwtScaleDiv::MinorTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 8);
}

QwtText NxMsvBottomScaleDraw::label(double value) const
{
    // With a step of 4, bin 250 is labelled as 1000 Hz.
    return QwtText(NxTools::NxValue(float(value * m_stepFreq), false, true, QStringLiteral("Hz")).toString3Digits());
}

} // namespace NxWidget
} // namespace NxView
