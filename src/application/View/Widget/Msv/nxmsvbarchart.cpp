/*
 * Draws a spectrum as thin bars of fixed pixel width, whatever the spacing of the samples. For
 * each sample drawSample asks barColumn for the rectangle and paints it only if there is one.
 * Colour lives in the symbol, grey until setColor replaces it.
 */
#include "View/Widget/Msv/nxmsvbarchart.h"

#include "View/Widget/Chart/nxchartframe.h"

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

namespace NxView {
namespace NxWidget {

namespace {
// The caller passes the new symbol to setSymbol, which takes ownership and deletes the one before.
QwtColumnSymbol* msvBarSymbol(QColor const& colour)
{
    auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setLineWidth(0);
    symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
    symbol->setPalette(QPalette(colour));
    return symbol;
}
} // namespace

NxMsvBarChart::NxMsvBarChart(QwtPlot* plot) : m_plot(plot)
{
    setSymbol(msvBarSymbol(QColor(128, 128, 128, 255)));
    setSpacing(0);
    setItemAttribute(QwtPlotItem::Legend, false);
    // The chart asks the plot layout for no extra canvas margins.
    setItemAttribute(QwtPlotItem::Margins, false);
    attach(plot);
}

void NxMsvBarChart::setColor(QColor colour)
{
    // The chart only hands its symbol out read-only: a new one replaces it.
    setSymbol(msvBarSymbol(colour));
}

// On false the column is left untouched, so a caller must test the result before using it.
bool NxMsvBarChart::barColumn(QwtScaleMap const& xMap, QwtScaleMap const& yMap, QPointF const& sample, bool wide,
                              QwtColumnRect& column) const
{
    const double x = xMap.transform(sample.x());
    // Nothing for 0, a negative value or one under the invalid marker.
    if (!(sample.y() > 0.0) || !nxChartDrawable(x) || !nxChartDrawable(sample.y()))
        return false;
    // At x = 10 the wide bar runs from 9 to 12; at x = 0 it starts at 0, as a pixel further left
    // would fall outside the canvas.
    if (wide)
        column.hInterval = QwtInterval(x > 0.0 ? x - 1.0 : x, x + 2.0);
    else
        column.hInterval = QwtInterval(x, x + 1.0);
    // Both ends move down by the same pixel, so the height still matches the value.
    column.vInterval = QwtInterval(yMap.transform(baseline()) + 1.0, yMap.transform(sample.y()) + 1.0);
    return true;
}

void NxMsvBarChart::drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const&,
                               QwtInterval const&, int index, QPointF const& sample) const
{
    QwtColumnRect column;
    if (barColumn(xMap, yMap, sample, true, column))
        drawBar(painter, index, sample, column);
}

} // namespace NxWidget
} // namespace NxView
