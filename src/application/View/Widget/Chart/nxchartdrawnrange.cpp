#include "View/Widget/Chart/nxchartdrawnrange.h"

#include <algorithm>

namespace NxView {
namespace NxWidget {

void nxChartDrawnRange(int& from, int& to, int first, int last, std::size_t count)
{
    if (from < first || from < 0)
        from = first;
    if ((to > last || to < 0) && count > 0)
        to = last;
    // Past the samples held the series would be read out of its bounds.
    to = int(std::min<long long>(to, static_cast<long long>(count) - 1));
    from = std::max(from, 0);
}

} // namespace NxWidget
} // namespace NxView
