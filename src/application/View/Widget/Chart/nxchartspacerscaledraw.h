#pragma once

#include <qwt_scale_draw.h>

namespace NxView {
namespace NxWidget {

// An axis that draws nothing: its 16-px ticks only reserve a band beside the drawing area.
class NxChartSpacerScaleDraw : public QwtScaleDraw {
public:
    NxChartSpacerScaleDraw();

protected:
    void drawTick(QPainter*, double, double) const override {}
    void drawBackbone(QPainter*) const override {}
    void drawLabel(QPainter*, double) const override {}
};

} // namespace NxWidget
} // namespace NxView
