/*
 * Looks up the fixed pixel layout of a chart type, with three bars for an unknown type, and limits
 * the bar count to the values at hand.
 */
#include "View/Widget/Harmonic/nxharmchartgeometry.h"

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxHarmChartGeometry NxHarmChartGeometry::forType(int type, int count)
{
    NxHarmChartGeometry g{};
    switch (type) {
    case 1:
        g = {2, 14, 1, -7, 6, 3};
        break;
    case 2:
        g = {1, 15, 0, -7, 14, 7};
        break;
    case 3:
        g = {2, 14, 3, -3, 6, 3};
        break;
    default:
        g = {3, 15, 0, -7, 4, 2};
        break;
    }
    g.values = std::min(std::max(count, 0), g.values);
    // The table holds the width of all bars together: type 1 gives 7 px each for two values, 14
    // for a single one. Type 2 has one bar, and a count of 0 must not divide.
    if (type != 2 && g.values > 0)
        g.barWidth /= g.values;
    return g;
}

} // namespace NxWidget
} // namespace NxView
