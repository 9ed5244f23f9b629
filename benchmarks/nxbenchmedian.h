// The median the benchmarks report: one figure per run that a busy machine's outliers do
// not move.
#pragma once

#include <algorithm>
#include <vector>

namespace NxBench {

// 0 for no values; the upper middle one for an even count.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace NxBench
