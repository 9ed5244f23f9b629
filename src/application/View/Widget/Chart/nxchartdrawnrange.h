#pragma once

#include <cstddef>

namespace NxView {
namespace NxWidget {

// Samples a bar chart paints: the requested range cut to the chart's own first..last range
// and to the samples it holds. An empty range leaves to below from.
void nxChartDrawnRange(int& from, int& to, int first, int last, std::size_t count);

} // namespace NxWidget
} // namespace NxView
