/*
 * Registers a resolver that takes plain ints; the background must carry a NxBackgroundType value,
 * as it is simply cast.
 */
#include "View/nxmonitordivisionicons.h"

#include "Common/nxlocator.h"
#include "Monitor/Dashboard/nxmonitoriconsource.h"
#include "View/nxuiicons.h"

namespace NxView {

void installMonitorDivisionIcons()
{
    NxMonit::setMonitorIconResolver([](int iconId, int background) {
        return Nx::NxLocator<NxUiIcons>::get().getIcon(iconId, NxBackgroundType(background));
    });
}

} // namespace NxView
