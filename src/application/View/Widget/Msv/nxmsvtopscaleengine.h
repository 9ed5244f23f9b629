#pragma once

#include "nxwaveformtopscaleengine.h"

namespace NxView {
namespace NxWidget {

// Cursor axis of the mains-signalling plot: major ticks at the two ends only.
class NxMsvTopScaleEngine : public NxWaveformTopScaleEngine {};

} // namespace NxWidget
} // namespace NxView
