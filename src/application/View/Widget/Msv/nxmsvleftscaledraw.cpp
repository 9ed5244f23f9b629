/*
 * Hands the base class its fixed list of volt values and writes labels without trailing zeros,
 * such as "62.5 V".
 */
#include "View/Widget/Msv/nxmsvleftscaledraw.h"

#include <qwt_text.h>

namespace NxView {
namespace NxWidget {

NxMsvLeftScaleDraw::NxMsvLeftScaleDraw() : NxHarmLeftScaleDraw({0, 2.5, 5, 7.5, 15, 12.5, 25, 50, 62.5, 125, 250}) {}

QwtText NxMsvLeftScaleDraw::label(double value) const
{
    return QwtText(QStringLiteral("%1 V").arg(value, 0, 'g', -1));
}

} // namespace NxWidget
} // namespace NxView
