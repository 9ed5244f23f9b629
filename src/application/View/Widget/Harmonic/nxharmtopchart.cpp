/*
 * Paints a second set of values as caps on thin stems, using the same layout table as the bar
 * chart so that both line up. drawSample works out the columns; one within the scale goes to
 * drawBar, which adds the cap and then calls drawSubBar for the stem. Overflow marks and cut
 * columns go straight to drawSubBar and so have no cap. The symbols set in the constructor are not
 * used by this painting, which draws plain lines.
 */
#include "View/Widget/Harmonic/nxharmtopchart.h"

#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Harmonic/nxharmchartgeometry.h"
#include "View/nxuicolors.h"

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <QPainter>

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxHarmTopChart::NxHarmTopChart(QwtPlot* plot, NxTopChartType type) : m_plot(plot), m_type(type)
{
    for (int i = 0; i < 3; ++i) {
        auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
        symbol->setLineWidth(0);
        symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
        setSymbol(i, symbol);
    }
    attachBars(plot);
}

void NxHarmTopChart::drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const&,
                                QwtInterval const&, int index, QwtSetSample const& sample) const
{
    const NxHarmChartGeometry g = NxHarmChartGeometry::forType(m_type, sample.set.size());
    if (g.values < 1)
        return;
    const double x = xMap.transform(sample.value);
    const double upper = std::max(yMap.s1(), yMap.s2());
    const double p2 = yMap.transform(upper);
    const double base = yMap.transform(baseline());
    const double x0 = x + g.start;
    for (int i = 0; i < g.values; ++i) {
        const double v = sample.set.at(i);
        if (!nxChartDrawable(v))
            continue;
        // Type 1 with two values has 7 px columns and a gap of 1, so they start at x - 7 and x +
        // 1.
        const double left = x0 + i * g.barWidth + i * g.gap;
        QwtColumnRect column;
        column.hInterval = QwtInterval(left, left + g.barWidth);
        if (v > upper) {
            for (double markTop : {p2 - 23.0, p2 - 15.0, p2 - 7.0}) {
                // Each mark becomes a stem piece about 5 px long, since only the column's left
                // edge and height matter to drawSubBar.
                column.vInterval = QwtInterval(markTop + 5.0, markTop);
                drawSubBar(painter, index, i, column);
            }
            // The value lies beyond the scale, so a cap at the top would show a false reading; the
            // stem alone runs up to the edge.
            column.vInterval = QwtInterval(base, p2 + 1.0);
            drawSubBar(painter, index, i, column);
        } else {
            column.vInterval = QwtInterval(base, yMap.transform(v));
            drawBar(painter, index, i, column);
        }
    }
}

void NxHarmTopChart::drawBar(QPainter* painter, int sampleIndex, int valueIndex, QwtColumnRect const& rect) const
{
    const QRectF r = rect.toRect();
    // A count of 1 is enough here: cap width and stem offset do not depend on the number of
    // values.
    const NxHarmChartGeometry g = NxHarmChartGeometry::forType(m_type, 1);
    painter->save();
    // The colour is fetched at each paint, so a replot is enough to pick up a new one.
    painter->setPen(Nx::NxLocator<NxUiColors>::get().getDispText());
    painter->drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + g.capWidth, r.top()));
    painter->restore();
    drawSubBar(painter, sampleIndex, valueIndex, rect);
}

void NxHarmTopChart::drawSubBar(QPainter* painter, int, int, QwtColumnRect const& rect) const
{
    const QRectF r = rect.toRect();
    const NxHarmChartGeometry g = NxHarmChartGeometry::forType(m_type, 1);
    painter->save();
    painter->setPen(QColor(Qt::gray));
    const double x = r.left() + g.stemOffset;
    // Starts 1 px below the column's top to leave the cap visible. For type 0 the cap is 4 px wide
    // and the stem 2 px in, at its middle.
    painter->drawLine(QPointF(x, r.top() + 1.0), QPointF(x, r.top() + r.height() + 1.0));
    painter->restore();
}

} // namespace NxWidget
} // namespace NxView
