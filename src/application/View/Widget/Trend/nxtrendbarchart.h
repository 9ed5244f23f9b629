#pragma once

#include "View/Widget/Chart/nxchartrangedbars.h"

#include <QColor>
#include <QPointF>
#include <QVector>

class QwtPlot;

namespace NxView {
namespace NxWidget {

// Recorded values as 4-px bars, one per position, those inside the selected span in their
// own colour.
class NxTrendBarChart : public NxChartRangedBars {
public:
    explicit NxTrendBarChart(QwtPlot* plot);

    void setColor(QColor normal, QColor selected);
    void setSelectionRange(double from, double to);
    // Points whose value is not a number are left out: a gap.
    void setSamples(QVector<QPointF> const& points);

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QwtSetSample const& sample) const override;

private:
    QwtPlot* m_plot;
    double m_selectionFrom = -1.0;
    double m_selectionTo = -1.0;
};

} // namespace NxWidget
} // namespace NxView
