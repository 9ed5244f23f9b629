/*
 * Works out icon, enabled state and highlight for eight soft keys from the harmonic context, the
 * filter, the display choice and the zoom, without touching the menu. A second function then
 * copies the finished array to the menu bar.
 */
#include "View/Display/Harmonic/nxharmsoftkeys.h"

#include "Context/Screen/nxcontextharmonic.h"
#include "View/nxmenu.h"

namespace NxView {
namespace NxDisp {

NxHarmSoftKeys harmSoftKeys(NxCtx::NxContextHarmonic const& context, Nx::FilterMode filter,
                            NxConf::NxHarmonicDisp display, unsigned int zoom)
{
    const NxCtx::NxHarmonicSubMode mode = context.currentSubMode();
    const int group = context.measureGroup();
    const bool neutral = filter == Nx::FILTER_N;
    const bool single = filter >= Nx::FILTER_L1 && filter <= Nx::FILTER_N;
    const bool spectrum = context.msvSpan() == 1;
    const bool voltage = mode != NxCtx::HARMONIC_SUBMODE_A;
    const NxHarmSoftKey none{0, false, false};
    NxHarmSoftKeys keys;
    // Group 2 moves the U family to the first key, where the neutral filter leaves it blank; group
    // 0 keeps U on the third key.
    if (group != 2)
        keys[0] = {255, true, mode == NxCtx::HARMONIC_SUBMODE_V};
    else if (!neutral)
        keys[0] = {246, true, mode == NxCtx::HARMONIC_SUBMODE_U};
    else
        keys[0] = none;
    keys[1] = {1, true, mode == NxCtx::HARMONIC_SUBMODE_A};
    if (group == 0)
        keys[2] =
            neutral ? NxHarmSoftKey{247, false, false} : NxHarmSoftKey{246, true, mode == NxCtx::HARMONIC_SUBMODE_U};
    else
        keys[2] = none;
    keys[3] = voltage ? NxHarmSoftKey{143, true, spectrum} : none;
    keys[4] = zoom > 0 ? NxHarmSoftKey{283, true, false} : NxHarmSoftKey{284, false, false};
    keys[5] =
        zoom < NxCtx::NxContextHarmonic::ZOOM_MAX ? NxHarmSoftKey{285, true, false} : NxHarmSoftKey{286, false, false};
    keys[6] = {61, true, false};
    // The template toggle wins over the inter-harmonic one: a voltage spectrum with filter L1
    // still gets the template.
    if (voltage && spectrum)
        keys[7] = {216, true, context.monitoringStandard() != 0};
    else if (single)
        keys[7] = {113, true, display != NxConf::HARMONIC_DISP_HARMONICS};
    else
        keys[7] = none;
    return keys;
}

void applyHarmSoftKeys(NxMTab::NxMenu* menu, NxHarmSoftKeys const& keys)
{
    if (menu == nullptr)
        return;
    // Highlighting follows the enabled state, because disabling a key drops its highlight.
    for (uchar i = 0; i < keys.size(); ++i) {
        menu->setButtonIcon(i, keys[i].icon);
        menu->setButtonDisabled(i, !keys[i].enabled);
        menu->setButtonHighlighting(i, keys[i].highlighted);
    }
}

} // namespace NxDisp
} // namespace NxView
