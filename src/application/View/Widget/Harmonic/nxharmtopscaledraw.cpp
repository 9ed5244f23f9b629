/*
 * Maps the cursor position through the axis scale and draws the mark there, while the label text
 * serves for measuring only.
 */
#include "View/Widget/Harmonic/nxharmtopscaledraw.h"

#include "View/Widget/Chart/nxchartframe.h"

#include <qwt_scale_map.h>
#include <qwt_text.h>

#include <algorithm>

namespace NxView {
namespace NxWidget {

QwtText NxHarmTopScaleDraw::label(double) const
{
    return QwtText(QStringLiteral("DUMMY"));
}

void NxHarmTopScaleDraw::drawBackbone(QPainter* painter) const
{
    const double x = scaleMap().transform(m_cursorPosition);
    if (!nxChartDrawable(x))
        return;
    // Clamped before the conversion, because a double outside the range of int has no defined
    // result.
    nxChartCursorMark(painter, int(std::clamp(x, 0.0, 1e6)));
}

} // namespace NxWidget
} // namespace NxView
