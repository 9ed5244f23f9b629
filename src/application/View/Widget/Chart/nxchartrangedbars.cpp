#include "View/Widget/Chart/nxchartrangedbars.h"

#include "View/Widget/Chart/nxchartdrawnrange.h"

namespace NxView {
namespace NxWidget {

void NxChartRangedBars::setDataRange(int first, int last)
{
    m_first = first;
    m_last = last;
}

void NxChartRangedBars::drawSeries(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap,
                                   QRectF const& canvasRect, int from, int to) const
{
    nxChartDrawnRange(from, to, m_first, m_last, dataSize());
    if (to < from)
        return;
    QwtPlotMultiBarChart::drawSeries(painter, xMap, yMap, canvasRect, from, to);
}

void NxChartRangedBars::attachBars(QwtPlot* plot)
{
    setItemAttribute(QwtPlotItem::Legend, false);
    setItemAttribute(QwtPlotItem::Margins, false);
    attach(plot);
}

} // namespace NxWidget
} // namespace NxView
