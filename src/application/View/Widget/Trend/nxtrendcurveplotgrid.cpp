/*
 * Enlarges only the clipping rectangle, since Qwt's grid skips lines beyond it; the maps are
 * unchanged, so no line moves.
 */
#include "View/Widget/Trend/nxtrendcurveplotgrid.h"

namespace NxView {
namespace NxWidget {

void NxTrendCurvePlotGrid::draw(QPainter* painter, QwtScaleMap const& xMap, QwtScaleMap const& yMap,
                                QRectF const& canvasRect) const
{
    QwtPlotGrid::draw(painter, xMap, yMap, canvasRect.adjusted(0.0, 0.0, 1.0, 1.0));
}

} // namespace NxWidget
} // namespace NxView
