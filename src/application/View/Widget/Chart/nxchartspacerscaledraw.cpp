#include "View/Widget/Chart/nxchartspacerscaledraw.h"

namespace NxView {
namespace NxWidget {

NxChartSpacerScaleDraw::NxChartSpacerScaleDraw()
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Labels, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    setTickLength(QwtScaleDiv::MajorTick, 16);
}

} // namespace NxWidget
} // namespace NxView
