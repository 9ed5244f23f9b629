#pragma once

#include <qwt_plot_barchart.h>

#include <QColor>

class QwtPlot;

namespace NxView {
namespace NxWidget {

// Spectrum of the mains-signalling voltages: a thin bar, from X - 1 to X + 2, per bin above 0.
class NxMsvBarChart : public QwtPlotBarChart {
public:
    explicit NxMsvBarChart(QwtPlot* plot);

    void setColor(QColor colour);

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QPointF const& sample) const override;
    // The bar of a sample, 3 px wide (2 px at the left edge) or 1 px; false when it draws nothing.
    bool barColumn(QwtScaleMap const& xMap, QwtScaleMap const& yMap, QPointF const& sample, bool wide,
                   QwtColumnRect& column) const;

private:
    QwtPlot* m_plot;
};

} // namespace NxWidget
} // namespace NxView
