#pragma once

#include <qwt_plot_grid.h>

namespace NxView {
namespace NxWidget {

// Grid of the trend plot, drawn one pixel further right and down so that the lines on the
// right and bottom edges show.
class NxTrendCurvePlotGrid : public QwtPlotGrid {
public:
    NxTrendCurvePlotGrid() = default;

    void draw(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap,
              QRectF const& canvasRect) const override;
};

} // namespace NxWidget
} // namespace NxView
