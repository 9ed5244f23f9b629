/*
 * Colours the indicator tags for the filters that show several channels of one kind, taking each
 * colour from the screen's slot for that channel. A wiring-dependent last tag is resolved by one
 * helper, so the graphic mode and distribution are tested in a single place.
 */
#include "View/Display/Inrush/nxinrushtags.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Context/Recording/nxcontextinrush.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Widget/nxchannelindicator.h"

namespace NxView {
namespace NxDisp {

// The caller must supply as many indicators as the filter has channels, up to four for 4A. The
// result tells it whether it still has to colour the tags itself, as for 4V and 3U.
bool colourInrushGroupTags(NxDispInrushCurves* screen, NxWidget::NxChannelIndicator* const* tags)
{
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    const bool rms = screen->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    const int d = screen->distribution();
    auto colour = [screen, tags](int k, int slot) {
        tags[k]->setColor(NxConf::paletteColor(screen->color(static_cast<unsigned char>(slot))));
    };
    // The last tag of a group: the phase, or the neutral on the wiring where it stands in.
    auto last = [&](int k, int phase, int neutral, int wiring) {
        // For 2A on 1P_3W, waveform mode gives tag 1 the AN colour and the text "N", while RMS
        // mode gives it A2 and leaves its text alone. Callers therefore reset the texts
        // beforehand.
        if (rms || d != wiring) {
            colour(k, phase);
        } else {
            colour(k, neutral);
            tags[k]->setText(QStringLiteral("N"));
        }
    };
    switch (static_cast<int>(screen->filterMode())) {
    case Nx::FILTER_2A:
        colour(0, A1);
        last(1, A2, AN, NxConf::DISTRIBUTION_1P_3W);
        return true;
    case Nx::FILTER_3A:
        colour(0, A1), colour(1, A2);
        last(2, A3, AN, NxConf::DISTRIBUTION_SPLIT_4W);
        return true;
    case Nx::FILTER_4A:
        colour(0, A1), colour(1, A2), colour(2, A3), colour(3, AN);
        return true;
    case Nx::FILTER_2V:
        colour(0, V1);
        last(1, V2, VN, NxConf::DISTRIBUTION_1P_3W);
        return true;
    case Nx::FILTER_3V:
        colour(0, V1), colour(1, V2);
        last(2, V3, VN, NxConf::DISTRIBUTION_SPLIT_4W);
        return true;
    default:
        return false;
    }
}

} // namespace NxDisp
} // namespace NxView
