/*
 * Keeps the samples of a plot curve in two vectors and lets Qwt read them in place. With capacity
 * 0 setData appends; otherwise it overwrites a slot of arrays sized once. Appending can move the
 * storage, so updateCurve must hand over the pointers and the count again before the plot next
 * draws.
 */
#include "View/Widget/nxcurve.h"

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_mapper.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxWidget {

NxCurve::NxCurve(QwtPlot* plot, QwtPlot::Axis xAxis, QwtPlot::Axis yAxis, unsigned int capacity, bool indexed)
    : m_plot(plot), m_capacity(capacity), m_indexed(indexed)
{
    setCurveAttribute(QwtPlotCurve::Inverted, false);
    setCurveAttribute(QwtPlotCurve::Fitted, false);
    setCurveFitter(nullptr);
    setPaintAttribute(QwtPlotCurve::ClipPolygons, false);
    setAxes(xAxis, yAxis);
    // The slots start as a flat line: capacity 4 gives x 0, 1, 2, 3 and y 0 throughout.
    if (m_capacity > 0) {
        m_x.resize(m_capacity);
        m_y.assign(m_capacity, 0.0);
        for (unsigned int i = 0; i < m_capacity; ++i)
            m_x[i] = double(i);
    }
    attach(plot);
}

void NxCurve::setData(double x, double y, unsigned short index)
{
    if (std::isnan(y))
        return;
    if (m_capacity == 0) {
        m_x.push_back(x);
        m_y.push_back(y);
        return;
    }
    // An indexed curve takes its slot from index and leaves x free. Otherwise x gives the slot,
    // cut to a whole number and to its low 16 bits: 3.7 goes to slot 3, 65537 to slot 1.
    const unsigned int i = m_indexed ? index : (static_cast<unsigned int>(x) & 0xFFFFu);
    // Positions at or past the capacity would write outside the arrays.
    if (i >= m_capacity)
        return;
    m_x[i] = x;
    m_y[i] = y;
}

void NxCurve::resetData()
{
    // Only a growing curve is emptied; one with a capacity keeps its samples until they are
    // overwritten.
    if (m_capacity == 0) {
        m_x.clear();
        m_y.clear();
    }
}

void NxCurve::updateCurve(int count)
{
    const int available = int(std::min(m_x.size(), m_y.size()));
    // With 10 x values and 8 y values, count -1 gives n = 10 and the call below passes 8.
    const int n = count < 0 ? int(std::max(m_x.size(), m_y.size())) : count;
    // The plot reads the arrays in place: never more samples than both hold.
    setRawSamples(m_x.data(), m_y.data(), std::min(n, available));
}

void NxCurve::setColor(QColor colour)
{
    QPen p = pen();
    p.setColor(colour);
    setPen(p);
}

// The brush goes into the pen, so it colours the line itself and does not fill the area under the
// curve.
void NxCurve::setBrush(QBrush brush)
{
    QPen p = pen();
    p.setBrush(brush);
    setPen(p);
}

void NxCurve::setWidth(double width)
{
    QPen p = pen();
    // The fraction is dropped: 1.8 becomes 1, and a width below 1 becomes 0, which Qt draws as a
    // one pixel line.
    p.setWidth(int(width));
    setPen(p);
}

void NxCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                        const QRectF& canvasRect, int from, int to) const
{
    if (to < from)
        return;
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, QwtPainter::roundingAlignment(painter));
    mapper.setFlag(QwtPointMapper::WeedOutPoints, testPaintAttribute(QwtPlotCurve::FilterPoints));
    mapper.setBoundingRect(canvasRect);
    QPolygonF polyline = mapper.toPolygonF(xMap, yMap, data(), from, to);
    if (testPaintAttribute(QwtPlotCurve::ClipPolygons)) {
        // The clip area is widened by the pen width so that the cut edges fall outside the visible
        // canvas.
        const qreal pw = std::max(qreal(1.0), painter->pen().widthF());
        polyline = QwtClipper::clipPolygonF(canvasRect.adjusted(-pw, -pw, pw, pw), polyline, false);
    }
    QwtPainter::drawPolyline(painter, polyline);
}

} // namespace NxWidget
} // namespace NxView
