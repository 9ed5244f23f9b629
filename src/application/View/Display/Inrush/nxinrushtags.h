#pragma once

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

class NxDispInrushCurves;

// Tags of the channel-group filters ("2A", "3A", "4A", "2V", "3V") in both inrush panes:
// in the waveform view the neutral takes the last place on the wirings where it replaces a
// phase. False, with nothing changed, for any other filter.
bool colourInrushGroupTags(NxDispInrushCurves* screen, NxWidget::NxChannelIndicator* const* tags);

} // namespace NxDisp
} // namespace NxView
