#pragma once

namespace NxView {
namespace NxWidget {

// Centre and radius of a dial in one paint.
struct NxCircle {
    double x = 0.0;
    double y = 0.0;
    double radius = 1.0;
};

} // namespace NxWidget
} // namespace NxView
