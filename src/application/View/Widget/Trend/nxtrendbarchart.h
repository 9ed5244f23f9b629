#pragma once

#include <qwt_plot_multi_barchart.h>

#include <QColor>
#include <QPointF>
#include <QVector>

class QwtPlot;

namespace NxView {
namespace NxWidget {

// Recorded values as 4-px bars, one per position, those inside the selected span in their
// own colour.
class NxTrendBarChart : public QwtPlotMultiBarChart {
public:
    explicit NxTrendBarChart(QwtPlot* plot);

    void setColor(QColor normal, QColor selected);
    void setDataRange(int first, int last);
    void setSelectionRange(double from, double to);
    // Points whose value is not a number are left out: a gap.
    void setSamples(QVector<QPointF> const& points);

    void drawSeries(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    int from, int to) const override;

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QwtSetSample const& sample) const override;

private:
    QwtPlot* m_plot;
    int m_first = 0;
    int m_last = 0;
    double m_selectionFrom = -1.0;
    double m_selectionTo = -1.0;
};

} // namespace NxWidget
} // namespace NxView
