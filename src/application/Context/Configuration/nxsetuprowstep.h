#pragma once

#include <cstdint>

namespace NxCtx {

// The up and down keys' row step of the set-up pages.
namespace NxSetupRowStep {

// The value before (back) or after the given one in first..last, wrapping at both ends. A
// value outside the range enters at the end the step moves to: the last going back, the first
// going on.
constexpr int stepped(int value, int first, int last, bool back)
{
    if (back)
        return value <= first || value > last ? last : value - 1;
    return value >= last || value < first ? first : value + 1;
}

// The same for a row, up going back.
constexpr uint8_t steppedRow(uint8_t row, uint8_t first, uint8_t last, bool up)
{
    return uint8_t(stepped(row, first, last, up));
}

// The first row in the key's direction that `selectable` accepts, each row of first..last
// tried once and the given row last; 0 when none is (first is at least 1).
template <class Selectable>
uint8_t steppedSelectableRow(uint8_t row, uint8_t first, uint8_t last, bool up, Selectable selectable)
{
    for (int left = last - first + 1; left > 0; --left) {
        row = steppedRow(row, first, last, up);
        if (selectable(row))
            return row;
    }
    return 0;
}

} // namespace NxSetupRowStep
} // namespace NxCtx
