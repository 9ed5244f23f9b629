#pragma once

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <vector>

namespace NxView {
namespace NxWidget {

// Curve of the viewers: keeps its own samples, growing or of fixed capacity, and hands them to
// the plot without copying.
class NxCurve : public QwtPlotCurve {
public:
    NxCurve(QwtPlot* plot, QwtPlot::Axis xAxis, QwtPlot::Axis yAxis, unsigned int capacity, bool indexed);

    // A y that is not a number is ignored; with a fixed capacity the caller keeps i below it.
    void setData(double x, double y, unsigned short index);
    void resetData();
    // Count -1: the larger of the two array sizes.
    void updateCurve(int count);
    void setColor(QColor colour);
    void setBrush(QBrush brush);
    void setWidth(double width);

    const std::vector<double>& xValues() const { return m_x; }
    const std::vector<double>& yValues() const { return m_y; }
    // The own arrays of a curve with a capacity, written in place by its owner (NaN included).
    std::vector<double>& xArray() { return m_x; }
    std::vector<double>& yArray() { return m_y; }

protected:
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;

private:
    QwtPlot* m_plot;
    unsigned int m_capacity;
    std::vector<double> m_x;
    std::vector<double> m_y;
    bool m_indexed;
};

} // namespace NxWidget
} // namespace NxView
