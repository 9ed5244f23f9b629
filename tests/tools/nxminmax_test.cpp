#include "nxminmax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace NxMinMaxTestCases {

float fromBits(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t bitsOf(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

const uint32_t tc_c_error = 0xFFFFFFFFu;
const uint32_t tc_c_incompatible = 0xFFFFFFFEu;
const uint32_t tc_c_quietNan = 0x7FC00000u;

struct MinMaxCase {
    const char* what;
    uint32_t held;
    uint32_t value;
    uint32_t min;
    uint32_t max;
};

TEST(NxMinMaxTest, MarkerRulesOfTheRunningExtremes)
{
    const MinMaxCase cases[] = {
        {"smaller and larger values", bitsOf(230.0f), bitsOf(229.5f), bitsOf(229.5f), bitsOf(230.0f)},
        {"a larger value", bitsOf(5.0f), bitsOf(6.0f), bitsOf(5.0f), bitsOf(6.0f)},
        {"an equal value", bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f), bitsOf(5.0f)},
        {"an error marker replaces a valid extreme", bitsOf(230.0f), tc_c_error, tc_c_error, tc_c_error},
        {"an incompatible marker replaces a valid extreme", bitsOf(1.0f), tc_c_incompatible, tc_c_incompatible,
         tc_c_incompatible},
        {"a held incompatible marker sticks", tc_c_incompatible, bitsOf(1.0f), tc_c_incompatible, tc_c_incompatible},
        {"a held error marker sticks", tc_c_error, tc_c_incompatible, tc_c_error, tc_c_error},
        {"a NaN that is no marker is never taken", bitsOf(2.0f), tc_c_quietNan, bitsOf(2.0f), bitsOf(2.0f)},
        {"a held NaN gives way to a marker only", tc_c_quietNan, bitsOf(3.0f), tc_c_quietNan, tc_c_quietNan},
    };
    for (MinMaxCase const& c : cases) {
        float min = fromBits(c.held);
        float max = fromBits(c.held);
        const float value = fromBits(c.value);
        NxTools::NxMinMax::nxMinMeasure(&min, &value);
        NxTools::NxMinMax::nxMaxMeasure(&max, &value);
        EXPECT_EQ(bitsOf(min), c.min) << c.what;
        EXPECT_EQ(bitsOf(max), c.max) << c.what;
    }
}

} // namespace NxMinMaxTestCases
