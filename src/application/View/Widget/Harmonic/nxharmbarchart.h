#pragma once

#include "View/Widget/Chart/nxchartrangedbars.h"

#include <QColor>

class QwtPlot;

namespace NxView {
namespace NxWidget {

// How many values a rank shows and how its bars are laid out.
enum NxBarChartType : int { BAR_CHART_THREE = 0, BAR_CHART_TWO = 1, BAR_CHART_ONE = 2, BAR_CHART_TWO_SPREAD = 3 };

// Bars of the harmonic spectrum, up to three per rank, cut at the top of the scale with
// overflow marks above them. Only the samples of the data range are painted.
class NxHarmBarChart : public NxChartRangedBars {
public:
    NxHarmBarChart(QwtPlot* plot, NxBarChartType type);

    void setType(NxBarChartType type) { m_type = type; }
    void setColor(QColor c0, QColor c1, QColor c2);

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QwtSetSample const& sample) const override;

private:
    QwtPlot* m_plot;
    NxBarChartType m_type;
};

} // namespace NxWidget
} // namespace NxView
