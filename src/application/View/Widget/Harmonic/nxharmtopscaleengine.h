#pragma once

#include "View/Widget/Waveform/nxwaveformtopscaleengine.h"

namespace NxView {
namespace NxWidget {

// Cursor axis of the harmonic plot: major ticks at the two ends only.
class NxHarmTopScaleEngine : public NxWaveformTopScaleEngine {};

} // namespace NxWidget
} // namespace NxView
