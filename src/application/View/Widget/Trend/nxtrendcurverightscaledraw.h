#pragma once

#include "View/Widget/Chart/nxchartspacerscaledraw.h"

namespace NxView {
namespace NxWidget {

// Right axis of the trend plot: a spacer.
class NxTrendCurveRightScaleDraw : public NxChartSpacerScaleDraw {};

} // namespace NxWidget
} // namespace NxView
