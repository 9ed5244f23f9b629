/*
 * Draws one narrow bar per recorded point on top of Qwt's multi-bar chart. Each sample holds a
 * single value, and the chart's two symbols serve as the normal and the selected colour rather
 * than as two bars side by side. setSamples filters and stores the points, and drawSample picks
 * the symbol at paint time from the selection span.
 */
#include "View/Widget/Trend/nxtrendbarchart.h"

#include "View/Widget/Chart/nxchartframe.h"

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

namespace NxView {
namespace NxWidget {

namespace {
constexpr int TREND_NORMAL_SYMBOL = 0;
constexpr int TREND_SELECTED_SYMBOL = 1;
} // namespace

NxTrendBarChart::NxTrendBarChart(QwtPlot* plot) : m_plot(plot)
{
    for (int i : {TREND_NORMAL_SYMBOL, TREND_SELECTED_SYMBOL}) {
        auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
        symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
        setSymbol(i, symbol);
    }
    attachBars(plot);
}

void NxTrendBarChart::setColor(QColor normal, QColor selected)
{
    symbol(TREND_NORMAL_SYMBOL)->setPalette(QPalette(normal));
    symbol(TREND_SELECTED_SYMBOL)->setPalette(QPalette(selected));
}

// Only stores the span; the new colours appear when the chart is next drawn. Both ends belong to
// it, so 10 to 20 includes bars at 10 and at 20.
void NxTrendBarChart::setSelectionRange(double from, double to)
{
    m_selectionFrom = from;
    m_selectionTo = to;
}

void NxTrendBarChart::setSamples(QVector<QPointF> const& points)
{
    QVector<QwtSetSample> samples;
    samples.reserve(points.size());
    for (QPointF const& p : points)
        if (nxChartDrawable(p.y()) && nxChartDrawable(p.x()))
            samples.append(QwtSetSample(p.x(), QVector<double>{p.y()}));
    QwtPlotMultiBarChart::setSamples(samples);
}

void NxTrendBarChart::drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const&,
                                 QwtInterval const&, int index, QwtSetSample const& sample) const
{
    if (sample.set.isEmpty())
        return;
    const double x = xMap.transform(sample.value);
    const double base = yMap.transform(baseline());
    const double top = yMap.transform(sample.set.first());
    QwtColumnRect bar;
    bar.hInterval = QwtInterval(x, x + 4.0);
    // Pixel y grows downwards, so a value above the baseline has the smaller y. Starting one pixel
    // beyond the baseline keeps a bar visible when its value equals it: with both at y 100 the bar
    // spans 101 to 100.
    bar.vInterval = QwtInterval(top <= base ? base + 1.0 : base - 1.0, top);
    const bool selected = m_selectionFrom <= sample.value && sample.value <= m_selectionTo;
    // The symbol number goes in as the value index, which Qwt uses to look up the symbol to paint
    // with.
    drawBar(painter, index, selected ? TREND_SELECTED_SYMBOL : TREND_NORMAL_SYMBOL, bar);
}

} // namespace NxWidget
} // namespace NxView
