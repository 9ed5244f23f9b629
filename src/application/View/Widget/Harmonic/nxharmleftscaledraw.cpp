/*
 * Writes percent labels and derives the axis width from a fixed list of reference values rather
 * than from the ticks on show, so a change of range does not shift the canvas. The protected
 * constructor lets a subclass bring its own list.
 */
#include "View/Widget/Harmonic/nxharmleftscaledraw.h"

#include "View/Widget/Chart/nxchartaxisextent.h"

#include <qwt_text.h>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxWidget {

NxHarmLeftScaleDraw::NxHarmLeftScaleDraw() : NxHarmLeftScaleDraw({0, 1, 2, 2.5, 5, 10, 20, 25, 50, 100}) {}

NxHarmLeftScaleDraw::NxHarmLeftScaleDraw(QList<double> references) : m_references(std::move(references))
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    enableComponent(QwtAbstractScaleDraw::Labels, true);
    setTickLength(QwtScaleDiv::MinorTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 8);
}

QwtText NxHarmLeftScaleDraw::label(double value) const
{
    // Precision -1 asks for the shortest exact form: "2.5 %", but "100 %" without decimals.
    return QwtText(QStringLiteral("%1 %").arg(value, 0, 'g', -1));
}

double NxHarmLeftScaleDraw::extent(QFont const& font) const
{
    const bool vertical = orientation() == Qt::Vertical;
    double d = 0.0;
    for (double v : m_references) {
        const QSizeF size = label(v).textSize(font);
        // Labels take up width beside a vertical axis and height along a horizontal one.
        d = std::max(d, vertical ? size.width() : size.height());
    }
    return nxChartAxisExtent(*this, std::ceil(d));
}

} // namespace NxWidget
} // namespace NxView
