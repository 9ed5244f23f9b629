/*
 * Keeps a measured word as raw bits and converts by copying them, so both marker patterns survive
 * unchanged.
 */
#include "Container/nxnumericvalue.h"

#include <cstring>

namespace NxContainer {

const uint32_t __qerror_value = 0xFFFFFFFFu;
const uint32_t __qincompatible_value = 0xFFFFFFFEu;

NxNumericValue::NxNumericValue() : m_bits(__qerror_value) {}

NxNumericValue::NxNumericValue(float value) : m_bits(0)
{
    *this = value;
}

NxNumericValue::NxNumericValue(unsigned int bits) : m_bits(bits) {}

NxNumericValue& NxNumericValue::operator=(float const& value)
{
    // Copies the bit pattern, no numeric conversion: 1.0f is stored as 0x3F800000.
    std::memcpy(&m_bits, &value, sizeof(m_bits));
    return *this;
}

NxNumericValue& NxNumericValue::operator=(unsigned int const& bits)
{
    m_bits = bits;
    return *this;
}

float NxNumericValue::getFloat() const
{
    float f;
    std::memcpy(&f, &m_bits, sizeof(f));
    return f;
}

int NxNumericValue::getInt() const
{
    int i;
    std::memcpy(&i, &m_bits, sizeof(i));
    return i;
}

int16_t NxNumericValue::isValid() const
{
    // Compared as bits, because a NaN is unequal even to itself as a float.
    if (m_bits == __qerror_value)
        return -1;
    if (m_bits == __qincompatible_value)
        return 1;
    return 0;
}

} // namespace NxContainer
