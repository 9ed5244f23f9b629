#pragma once

#include "View/Widget/Waveform/nxwaveformtopscaleengine.h"

namespace NxView {
namespace NxWidget {

// Cursor axis of the mains-signalling plot: major ticks at the two ends only.
class NxMsvTopScaleEngine : public NxWaveformTopScaleEngine {};

} // namespace NxWidget
} // namespace NxView
