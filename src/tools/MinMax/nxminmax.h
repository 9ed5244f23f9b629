#pragma once

namespace NxTools {

// Folds one measured value into a running extreme. The error (0xFFFFFFFF) and incompatible
// (0xFFFFFFFE) patterns are markers: a new marker replaces the extreme, a held marker stays.
class NxMinMax {
public:
    static void nxMinMeasure(float* min, float const* value);
    static void nxMaxMeasure(float* max, float const* value);

    // The two marker patterns, compared as integers (as floats both are NaN).
    static bool isMarker(float value);
};

} // namespace NxTools
