#pragma once

#include "View/Widget/Chart/nxchartspacerscaledraw.h"

namespace NxView {
namespace NxWidget {

// Right axis of the harmonic plot: a spacer.
class NxHarmRightScaleDraw : public NxChartSpacerScaleDraw {};

} // namespace NxWidget
} // namespace NxView
