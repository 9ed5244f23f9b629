#include "nxminmax.h"

#include <cstdint>
#include <cstring>

namespace NxTools {

bool NxMinMax::isMarker(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0xFFFFFFFFu || bits == 0xFFFFFFFEu;
}

void NxMinMax::nxMinMeasure(float* min, float const* value)
{
    if (isMarker(*min))
        return;
    if (isMarker(*value) || *min > *value)
        *min = *value;
}

void NxMinMax::nxMaxMeasure(float* max, float const* value)
{
    if (isMarker(*max))
        return;
    if (isMarker(*value) || *max < *value)
        *max = *value;
}

} // namespace NxTools
