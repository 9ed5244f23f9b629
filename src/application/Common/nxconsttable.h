#pragma once

#include <QLatin1String>
#include <QString>
#include <cstddef>

namespace Nx {

// Index of the first entry equal to `text` (whole, case-sensitive), -1 when none is.
template <std::size_t N>
int tableIndexOf(const QLatin1String (&table)[N], QString const& text, std::size_t from = 0)
{
    for (std::size_t i = from; i < N; ++i) {
        if (table[i] == text)
            return int(i);
    }
    return -1;
}

// Entry `index` of a table, the empty text outside it.
template <std::size_t N>
constexpr QLatin1String tableEntry(const QLatin1String (&table)[N], int index)
{
    return index >= 0 && std::size_t(index) < N ? table[index] : QLatin1String("");
}

} // namespace Nx
