#pragma once

#include "View/Widget/Chart/nxchartspacerscaledraw.h"

namespace NxView {
namespace NxWidget {

// Right axis of the mains-signalling plot: a spacer.
class NxMsvRightScaleDraw : public NxChartSpacerScaleDraw {};

} // namespace NxWidget
} // namespace NxView
