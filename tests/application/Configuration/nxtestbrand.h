#pragma once

#include "Configuration/nxbrandsource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace NxTest {

// Fixture for sections whose defaults follow the brand: brand(b) makes the instrument
// answer b and counts the questions; the source is reset afterwards.
class BrandTest : public ::testing::Test {
protected:
    ~BrandTest() override { NxConf::NxBrandSource::set({}); }
    void brand(uint8_t b)
    {
        NxConf::NxBrandSource::set([this, b] {
            ++queries;
            return b;
        });
    }
    int queries = 0;
};

} // namespace NxTest
