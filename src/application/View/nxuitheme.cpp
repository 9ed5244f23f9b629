/*
 * Installs colours and icons as a pair, so that white drawings never meet the day colours; both
 * provide() calls of a branch must stay together when a set is added.
 */
#include "View/nxuitheme.h"

#include "Common/nxlocator.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "View/nxuinightcolors.h"
#include "View/nxuinighticons.h"

#include <memory>

namespace NxView {

void NxUiTheme::applyNightMode(bool on)
{
    if (on) {
        Nx::NxLocator<NxUiColors>::provide(std::make_unique<NxUiNightColors>());
        Nx::NxLocator<NxUiIcons>::provide(std::make_unique<NxUiNightIcons>());
    } else {
        Nx::NxLocator<NxUiColors>::provide(std::make_unique<NxUiDayColors>());
        Nx::NxLocator<NxUiIcons>::provide(std::make_unique<NxUiDayIcons>());
    }
}

} // namespace NxView
