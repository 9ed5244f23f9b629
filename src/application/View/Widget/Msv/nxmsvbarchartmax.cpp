/*
 * Paints each bar in two stages: drawSample turns a sample into a column and drops it when
 * barColumn returns false, then drawBar paints it and adds a grey cap if its index is one of the
 * two set by setMsvPosition.
 */
#include "View/Widget/Msv/nxmsvbarchartmax.h"

#include <qwt_column_symbol.h>

#include <QPainter>

namespace NxView {
namespace NxWidget {

NxMsvBarChartMax::NxMsvBarChartMax(QwtPlot* plot) : NxMsvBarChart(plot) {}

void NxMsvBarChartMax::setMsvPosition(int first, int second)
{
    m_first = first;
    m_second = second;
}

void NxMsvBarChartMax::drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const&,
                                  QwtInterval const&, int index, QPointF const& sample) const
{
    QwtColumnRect column;
    if (barColumn(xMap, yMap, sample, false, column))
        drawBar(painter, index, sample, column);
}

void NxMsvBarChartMax::drawBar(QPainter* painter, int sampleIndex, QPointF const& sample,
                               QwtColumnRect const& rect) const
{
    QwtPlotBarChart::drawBar(painter, sampleIndex, sample, rect);
    // The default of -1 matches no sample index, so nothing is capped until positions are set.
    if (sampleIndex != m_first && sampleIndex != m_second)
        return;
    const QRectF r = rect.toRect();
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    // The cap runs from 6 px left to 7 px right of the bar's left edge: 94 to 107 for a bar at
    // 100.
    painter->drawLine(QPointF(r.left() - 6.0, r.top()), QPointF(r.left() + 7.0, r.top()));
    painter->restore();
}

} // namespace NxWidget
} // namespace NxView
