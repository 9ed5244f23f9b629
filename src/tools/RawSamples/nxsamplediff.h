#pragma once

#include "tools/RawSamples/nxextrema.h"

namespace NxTools::NxRawSamples {

// out[i] = a[i] - b[i] for i below n, with the extremes of out; (0, 0) and nothing written
// for n = 0.
template <typename T> NxExtrema<T> sampleDiff(T* out, T const* a, T const* b, unsigned int n)
{
    NxExtrema<T> range{};
    if (n == 0)
        return range;
    range.minimum = range.maximum = out[0] = a[0] - b[0];
    for (unsigned int i = 1; i < n; ++i) {
        out[i] = a[i] - b[i];
        if (out[i] < range.minimum)
            range.minimum = out[i];
        if (out[i] > range.maximum)
            range.maximum = out[i];
    }
    return range;
}

} // namespace NxTools::NxRawSamples
