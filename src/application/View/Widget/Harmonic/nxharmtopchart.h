#pragma once

#include "View/Widget/Chart/nxchartrangedbars.h"

class QwtPlot;

namespace NxView {
namespace NxWidget {

// Same values and layout as NxBarChartType.
enum NxTopChartType : int { TOP_CHART_THREE = 0, TOP_CHART_TWO = 1, TOP_CHART_ONE = 2, TOP_CHART_TWO_SPREAD = 3 };

// A second value per bar drawn as a cap in the text colour on a grey stem, with the overflow
// marks of the bar chart above the scale.
class NxHarmTopChart : public NxChartRangedBars {
public:
    NxHarmTopChart(QwtPlot* plot, NxTopChartType type);

    void setType(NxTopChartType type) { m_type = type; }

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QwtSetSample const& sample) const override;
    void drawBar(QPainter* painter, int sampleIndex, int valueIndex, QwtColumnRect const& rect) const override;
    void drawSubBar(QPainter* painter, int sampleIndex, int valueIndex, QwtColumnRect const& rect) const;

private:
    QwtPlot* m_plot;
    NxTopChartType m_type;
};

} // namespace NxWidget
} // namespace NxView
