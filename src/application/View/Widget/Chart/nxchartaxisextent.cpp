#include "View/Widget/Chart/nxchartaxisextent.h"

#include <qwt_scale_draw.h>

#include <algorithm>

namespace NxView {
namespace NxWidget {

double nxChartAxisExtent(QwtScaleDraw const& draw, double labelSize)
{
    double d = labelSize;
    if (d > 0.0)
        d += draw.spacing();
    d += draw.maxTickLength();
    if (draw.hasComponent(QwtAbstractScaleDraw::Backbone))
        d += std::max(draw.penWidth(), 1);
    return std::max(d, draw.minimumExtent());
}

} // namespace NxWidget
} // namespace NxView
