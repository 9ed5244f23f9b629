#pragma once

namespace NxView {
namespace NxWidget {

// One vector line drawn in a paint, from the centre (x1, y1) to the tip (x2, y2).
struct NxPosVect {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    int lineWidth = 1;
};

} // namespace NxWidget
} // namespace NxView
