/*
 * Writes values in the default locale, except 0 and 120, the ends of the viewer's axis, which get
 * a fixed text.
 */
#include "View/Widget/Trend/nxtrendcurvetopscaledraw.h"

#include <qwt_text.h>

#include <QLocale>

namespace NxView {
namespace NxWidget {

QwtText NxTrendCurveTopScaleDraw::label(double value) const
{
    if (value == 0.0 || value == 120.0)
        return QwtText(QStringLiteral("FOO"));
    return QwtText(QLocale().toString(value, 'g', 6));
}

} // namespace NxWidget
} // namespace NxView
