#pragma once

#include <cstdint>
#include <functional>

namespace NxConf {

// Where sections whose limits depend on the instrument model get its model code
// (0x6101 smallest, 0x6103 middle, 0x6107 largest). The application points it at the
// device context; until then, and while the code cannot be read, the answer is 0.
class NxModelSource {
public:
    static constexpr uint16_t MODEL_SMALL = 0x6101;
    static constexpr uint16_t MODEL_MIDDLE = 0x6103;
    static constexpr uint16_t MODEL_LARGE = 0x6107;

    using Source = std::function<uint16_t()>;

    static void set(Source source);
    static uint16_t model();
    static bool isMiddleModel() { return model() == MODEL_MIDDLE; }
    static bool isSmallModel() { return model() == MODEL_SMALL; }
};

} // namespace NxConf
