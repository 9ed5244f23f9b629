/*
 * Writes values in the default locale with up to six significant digits; exactly 0 and 600 get a
 * fixed text.
 */
#include "View/Widget/Msv/nxmsvtopscaledraw.h"

#include <qwt_text.h>

#include <QLocale>

namespace NxView {
namespace NxWidget {

QwtText NxMsvTopScaleDraw::label(double value) const
{
    if (value == 0.0 || value == 600.0)
        return QwtText(QStringLiteral("DUMMY"));
    return QwtText(QLocale().toString(value, 'g', 6));
}

} // namespace NxWidget
} // namespace NxView
