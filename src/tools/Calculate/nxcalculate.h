#pragma once

namespace NxTools {

// Small computations on recorded values.
class NxCalculate {
public:
    // value as a percentage of reference; a marker in value, then in reference, is passed
    // through, and a reference of 0 gives 0.
    static float calRatioMeasure(float value, float reference);
};

} // namespace NxTools
