/*
 * Draws ticks and labels without a backbone, major ticks twice as long as minor ones. Numbers
 * follow the default locale with up to six significant digits; only a value of exactly 0 reads
 * "DC".
 */
#include "View/Widget/Harmonic/nxharmbottomscaledraw.h"

#include <QLocale>

namespace NxView {
namespace NxWidget {

NxHarmBottomScaleDraw::NxHarmBottomScaleDraw()
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    enableComponent(QwtAbstractScaleDraw::Labels, true);
    setTickLength(QwtScaleDiv::MinorTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 8);
}

QwtText NxHarmBottomScaleDraw::label(double value) const
{
    if (value == 0.0)
        return QwtText(QStringLiteral("DC"));
    return QwtText(QLocale().toString(value, 'g', 6));
}

} // namespace NxWidget
} // namespace NxView
