#pragma once

#include "Common/nxmodel.h"

#include <cstdint>
#include <functional>

namespace NxConf {

// Where sections whose limits depend on the instrument model get its model code
// (0x6101 smallest, 0x6103 middle, 0x6107 largest). The application points it at the
// device context; until then, and while the code cannot be read, the answer is 0.
class NxModelSource {
public:
    using Source = std::function<uint16_t()>;

    static void set(Source source);
    static uint16_t model();
    static bool isMiddleModel() { return model() == NxCtx::MODEL_MIDDLE; }
    static bool isSmallModel() { return model() == NxCtx::MODEL_SMALL; }
};

} // namespace NxConf
