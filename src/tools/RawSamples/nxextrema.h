#pragma once

namespace NxTools {

// Smallest and largest of a run of values.
template <typename T> struct NxExtrema {
    T minimum{};
    T maximum{};
};

} // namespace NxTools
