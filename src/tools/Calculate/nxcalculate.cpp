#include "tools/Calculate/nxcalculate.h"

#include "tools/MinMax/nxminmax.h"

namespace NxTools {

float NxCalculate::calRatioMeasure(float value, float reference)
{
    if (NxMinMax::isMarker(value))
        return value;
    if (NxMinMax::isMarker(reference))
        return reference;
    if (reference != 0.0f)
        return (value / reference) * 100.0f;
    return 0.0f;
}

} // namespace NxTools
