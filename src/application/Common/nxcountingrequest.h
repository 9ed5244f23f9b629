#pragma once

#include <cstdint>

namespace NxCtx {

// Energy-counting request passed to the energy processors.
struct NxCountingRequest {
    enum Value : uint32_t { START = 1, PAUSE = 2, RESET = 3 };
    uint32_t value = RESET;
};

} // namespace NxCtx
