/*
 * Paints the bars of one rank side by side, each from the baseline to its value. The constructor
 * installs one symbol per bar slot and setColor recolours those same symbols. For each sample,
 * drawSample takes the pixel layout from NxHarmChartGeometry, turns the values into columns and
 * hands them to drawBar, cutting those above the scale at its top.
 */
#include "View/Widget/Harmonic/nxharmbarchart.h"

#include "View/Widget/Chart/nxchartframe.h"
#include "View/Widget/Harmonic/nxharmchartgeometry.h"

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxHarmBarChart::NxHarmBarChart(QwtPlot* plot, NxBarChartType type) : m_plot(plot), m_type(type)
{
    for (int i = 0; i < 3; ++i) {
        auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
        symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
        setSymbol(i, symbol);
    }
    attachBars(plot);
}

void NxHarmBarChart::setColor(QColor c0, QColor c1, QColor c2)
{
    const QColor colours[3] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i)
        symbol(i)->setPalette(QPalette(colours[i]));
}

void NxHarmBarChart::drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const&,
                                QwtInterval const&, int index, QwtSetSample const& sample) const
{
    const NxHarmChartGeometry g = NxHarmChartGeometry::forType(m_type, sample.set.size());
    if (g.values < 1)
        return;
    const double x = xMap.transform(sample.value);
    // The scale may run in either direction, so the larger end is taken as the top.
    const double upper = std::max(yMap.s1(), yMap.s2());
    const double p2 = yMap.transform(upper);
    const double base = yMap.transform(baseline()) + 1.0;
    const double x0 = x + g.start;
    for (int i = 0; i < g.values; ++i) {
        const double v = sample.set.at(i);
        // A value under the invalid marker has no bar.
        if (!nxChartDrawable(v))
            continue;
        // For three values of type 0 the width is 5 and the start -7, so the left edges are x - 7,
        // x - 2 and x + 3.
        const double left = x0 + i * g.barWidth + i * g.gap;
        const QwtInterval columns(left, left + g.barWidth);
        double top;
        if (v > upper) {
            // Smaller y is higher on screen: three blocks 5 px tall, 3 px apart, the lowest ending
            // 2 px above the scale's top.
            for (double markTop : {p2 - 23.0, p2 - 15.0, p2 - 7.0}) {
                QwtColumnRect mark;
                mark.hInterval = columns;
                mark.vInterval = QwtInterval(markTop + 5.0, markTop);
                drawBar(painter, index, i, mark);
            }
            top = p2;
        } else {
            top = yMap.transform(v);
        }
        QwtColumnRect bar;
        bar.hInterval = columns;
        bar.vInterval = QwtInterval(base, top + 1.0);
        drawBar(painter, index, i, bar);
    }
}

} // namespace NxWidget
} // namespace NxView
