#pragma once

#include "Configuration/nxmodelsource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace NxTest {

// Tests that choose the instrument model; the model source is unset again afterwards.
class ModelTest : public ::testing::Test {
protected:
    ~ModelTest() override { NxConf::NxModelSource::set({}); }
    static void model(uint16_t code)
    {
        NxConf::NxModelSource::set([code] { return code; });
    }
};

} // namespace NxTest
