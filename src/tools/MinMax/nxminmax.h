#pragma once

#include "Common/nxtimestamp.h"

namespace NxTools {

// Folds one measured value into a running extreme. The error (0xFFFFFFFF) and incompatible
// (0xFFFFFFFE) patterns are markers: a new marker replaces the extreme, a held marker stays.
class NxMinMax {
public:
    static void nxMinMeasure(float* min, float const* value);
    static void nxMaxMeasure(float* max, float const* value);

    // Ordered comparison only: a NaN on either side (markers included) changes nothing.
    static void nxMinUtc(float* min, float const* value, Nx::NxTimeSpec* minUtc, Nx::NxTimeSpec const* utc);
    static void nxMaxUtc(float* max, float const* value, Nx::NxTimeSpec* maxUtc, Nx::NxTimeSpec const* utc);

    // A held NaN is replaced by whatever comes; a new NaN never replaces a number.
    static void nxMinUtcOnValidValues(float* min, float const* value, Nx::NxTimeSpec* minUtc,
                                      Nx::NxTimeSpec const* utc);
    static void nxMaxUtcOnValidValues(float* max, float const* value, Nx::NxTimeSpec* maxUtc,
                                      Nx::NxTimeSpec const* utc);

    // The two marker patterns, compared as integers (as floats both are NaN).
    static bool isMarker(float value);
};

} // namespace NxTools
