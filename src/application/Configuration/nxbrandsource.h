#pragma once

#include <cstdint>
#include <functional>

namespace NxConf {

// Where sections whose defaults depend on the instrument get its brand (0 and 2 the
// maker's own, 1 the second brand). The application points it at the device context;
// until then, and whenever the brand cannot be read, the answer is 0.
class NxBrandSource {
public:
    using Source = std::function<uint8_t()>;

    static void set(Source source);
    static uint8_t brand();
    static bool isSecondBrand() { return brand() == 1; }
};

} // namespace NxConf
