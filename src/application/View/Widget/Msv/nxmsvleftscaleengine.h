#pragma once

#include "View/Widget/Harmonic/nxharmleftscaleengine.h"

namespace NxView {
namespace NxWidget {

// Volt axis: three major ticks, at 0, half the top and the top.
class NxMsvLeftScaleEngine : public NxHarmLeftScaleEngine {};

} // namespace NxWidget
} // namespace NxView
