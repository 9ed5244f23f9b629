#pragma once

#include <cstdint>

namespace NxContainer {

// Markers of a value without a measurement and of a value that does not apply (NaN patterns).
extern const uint32_t __qerror_value;
extern const uint32_t __qincompatible_value;

// One 32-bit measured word, read as a float or as an integer.
class NxNumericValue {
public:
    NxNumericValue();
    NxNumericValue(float value);
    NxNumericValue(unsigned int bits);

    NxNumericValue& operator=(float const& value);
    NxNumericValue& operator=(unsigned int const& bits);

    float getFloat() const;
    int getInt() const;
    uint32_t bits() const { return m_bits; }

    // Bitwise: a marker equals itself.
    bool operator==(NxNumericValue const& other) const { return m_bits == other.m_bits; }
    bool operator!=(NxNumericValue const& other) const { return m_bits != other.m_bits; }
    // As floats: a marker is unequal to every float and never less nor greater.
    bool operator<(NxNumericValue const& other) const { return getFloat() < other.getFloat(); }
    bool operator>(NxNumericValue const& other) const { return getFloat() > other.getFloat(); }
    bool operator==(float const& value) const { return getFloat() == value; }
    bool operator!=(float const& value) const { return !(getFloat() == value); }
    bool operator<(float const& value) const { return getFloat() < value; }
    bool operator>(float const& value) const { return getFloat() > value; }

    // -1 error marker, 1 incompatible marker, 0 a usable value.
    int16_t isValid() const;

private:
    uint32_t m_bits;
};

} // namespace NxContainer
