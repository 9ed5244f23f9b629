#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The adjustment a measure board gets when it has none of its own: the application
// writes it into a blank EEPROM and the simulated board leaves the factory with it.
// One table for both, so that the two never drift apart.
namespace NxPlatform {

constexpr int ADJUSTMENT_COEFFICIENT_COUNT = 296;
// Site code of an adjustment made by no site.
constexpr uint16_t NO_ADJUSTMENT_SITE = 65535;

// Unit gains (65536) and default phase terms (1536) of the four current blocks of 24 and
// of the voltage channels; every other coefficient is 0.
constexpr std::array<int32_t, ADJUSTMENT_COEFFICIENT_COUNT> defaultAdjustmentCoefficients()
{
    std::array<int32_t, ADJUSTMENT_COEFFICIENT_COUNT> c{};
    const auto fill = [&c](int first, int last, int32_t value) {
        for (int i = first; i <= last; ++i)
            c[std::size_t(i)] = value;
    };
    for (int block = 0; block < 4; ++block) {
        fill(24 * block + 4, 24 * block + 7, 65536);
        fill(24 * block + 12, 24 * block + 15, 1536);
    }
    fill(101, 105, 65536);
    fill(108, 112, 1536);
    fill(137, 141, 72090);
    fill(148, 148, 1536);
    return c;
}

} // namespace NxPlatform
