#pragma once

#include "View/Widget/Chart/nxchartspacerscaledraw.h"

namespace NxView {
namespace NxWidget {

// Right axis of the waveform viewer: an empty strip.
class NxWaveformRightScaleDraw : public NxChartSpacerScaleDraw {};

} // namespace NxWidget
} // namespace NxView
