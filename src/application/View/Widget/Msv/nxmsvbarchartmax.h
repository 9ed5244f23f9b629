#pragma once

#include "View/Widget/Msv/nxmsvbarchart.h"

namespace NxView {
namespace NxWidget {

// Maxima of the spectrum: 1-px bars, the two watched bins capped in grey.
class NxMsvBarChartMax : public NxMsvBarChart {
public:
    explicit NxMsvBarChartMax(QwtPlot* plot);

    void setMsvPosition(int first, int second);

protected:
    void drawSample(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap, QRectF const& canvasRect,
                    QwtInterval const& boundingInterval, int index, QPointF const& sample) const override;
    void drawBar(QPainter* painter, int sampleIndex, QPointF const& sample, QwtColumnRect const& rect) const override;

private:
    int m_first = -1;
    int m_second = -1;
};

} // namespace NxWidget
} // namespace NxView
