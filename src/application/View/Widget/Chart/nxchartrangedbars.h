#pragma once

#include <qwt_plot_multi_barchart.h>

namespace NxView {
namespace NxWidget {

// Bar chart that paints only the samples of its data range, the page its owner shows.
class NxChartRangedBars : public QwtPlotMultiBarChart {
public:
    NxChartRangedBars() = default;

    void setDataRange(int first, int last);

    void drawSeries(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    int from, int to) const override;

protected:
    // Legend and margins off, then attached.
    void attachBars(QwtPlot* plot);

private:
    int m_first = 0;
    int m_last = 0;
};

} // namespace NxWidget
} // namespace NxView
