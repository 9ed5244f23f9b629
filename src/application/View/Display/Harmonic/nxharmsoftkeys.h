#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "View/nxuiicons.h"

#include <array>

namespace NxCtx {
class NxContextHarmonic;
}

namespace NxView {
namespace NxMTab {
class NxMenu;
}

namespace NxDisp {

struct NxHarmSoftKey {
    NxIconId icon;
    bool enabled;
    bool highlighted;
};

using NxHarmSoftKeys = std::array<NxHarmSoftKey, 8>;

// The soft keys the harmonic and spectrum screens share, read from the context: the measure
// family, the span, the zoom shown (the bars' or the spectrum's), reset, and the template or
// inter-harmonic toggle. A key a screen does not offer has no icon and is disabled.
NxHarmSoftKeys harmSoftKeys(NxCtx::NxContextHarmonic const& context, Nx::FilterMode filter,
                            NxConf::NxHarmonicDisp display, unsigned int zoom);
void applyHarmSoftKeys(NxMTab::NxMenu* menu, NxHarmSoftKeys const& keys);

} // namespace NxDisp
} // namespace NxView
