#pragma once

#include <QtGlobal>

#include <cstring>
#include <type_traits>

namespace NxAcquisition {

// One queued register write: the register identifier and the 32-bit word to write.
class TNxRegAddress {
public:
    explicit TNxRegAddress(quint16 identifier) : m_identifier(identifier) {}
    virtual ~TNxRegAddress() = default;
    TNxRegAddress(const TNxRegAddress&) = delete;
    TNxRegAddress& operator=(const TNxRegAddress&) = delete;

    virtual quint32 getData() const = 0;
    quint16 identifier() const { return m_identifier; }

private:
    quint16 m_identifier;
};

// The register word of a value: an integer's low 32 bits, a float's IEEE-754 bit pattern.
template <typename T>
class TNxRegAddressData : public TNxRegAddress {
    static_assert(std::is_integral_v<T> || (std::is_floating_point_v<T> && sizeof(T) == sizeof(quint32)),
                  "registers take integers or 32-bit floats");

public:
    TNxRegAddressData(quint16 identifier, T value) : TNxRegAddress(identifier), m_value(value) {}

    quint32 getData() const override
    {
        if constexpr (std::is_floating_point_v<T>) {
            quint32 bits = 0;
            std::memcpy(&bits, &m_value, sizeof bits);
            return bits;
        } else {
            return static_cast<quint32>(m_value);
        }
    }

    T value() const { return m_value; }

private:
    T m_value;
};

} // namespace NxAcquisition
