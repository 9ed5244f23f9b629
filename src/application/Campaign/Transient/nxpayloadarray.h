#pragma once

#include <cstring>
#include <type_traits>

namespace NxCamp {

// A read-only array of T lying inside a payload read from a file, at the offset and with
// the element count its layout gives. Records are packed: an element may be unaligned, so
// it is copied out rather than pointed at. Null and empty until set.
template <typename T> class NxPayloadArray {
    static_assert(std::is_trivially_copyable<T>::value, "elements are copied out of the payload");

public:
    NxPayloadArray() = default;
    NxPayloadArray(unsigned char const* data, int count)
        : m_data(data), m_count(data != nullptr && count > 0 ? count : 0)
    {
    }

    bool isNull() const { return m_data == nullptr; }
    int count() const { return m_count; }
    unsigned char const* bytes() const { return m_data; }
    // Element i; a default T outside the array.
    T at(int i) const
    {
        T value{};
        if (m_data != nullptr && i >= 0 && i < m_count)
            std::memcpy(&value, m_data + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        return value;
    }
    T operator[](int i) const { return at(i); }

private:
    unsigned char const* m_data = nullptr;
    int m_count = 0;
};

} // namespace NxCamp
