#pragma once

#include "nxtestseed.h"

namespace NxTest {

// The seed that places the cuts of a power-cut test: NX_POWERCUT_SEED when it is set.
class PowerCutSeed : public TestSeed {
public:
    PowerCutSeed() : PowerCutSeed(std::random_device{}()) {}
    explicit PowerCutSeed(unsigned fallback) : TestSeed("power-cut", "NX_POWERCUT_SEED", "powercut_seed", fallback) {}
};

} // namespace NxTest
