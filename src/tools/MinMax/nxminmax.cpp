#include "tools/MinMax/nxminmax.h"

#include <cmath>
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

void NxMinMax::nxMinUtc(float* min, float const* value, Nx::NxTimeSpec* minUtc, Nx::NxTimeSpec const* utc)
{
    if (*min > *value) {
        *min = *value;
        *minUtc = *utc;
    }
}

void NxMinMax::nxMaxUtc(float* max, float const* value, Nx::NxTimeSpec* maxUtc, Nx::NxTimeSpec const* utc)
{
    if (*max < *value) {
        *max = *value;
        *maxUtc = *utc;
    }
}

void NxMinMax::nxMinUtcOnValidValues(float* min, float const* value, Nx::NxTimeSpec* minUtc,
                                     Nx::NxTimeSpec const* utc)
{
    if (std::isnan(*min) || (!std::isnan(*value) && *min > *value)) {
        *min = *value;
        *minUtc = *utc;
    }
}

void NxMinMax::nxMaxUtcOnValidValues(float* max, float const* value, Nx::NxTimeSpec* maxUtc,
                                     Nx::NxTimeSpec const* utc)
{
    if (std::isnan(*max) || (!std::isnan(*value) && *max < *value)) {
        *max = *value;
        *maxUtc = *utc;
    }
}

} // namespace NxTools
