#pragma once

#include "View/nxuiicons.h"

namespace NxView {

// Black drawings for the light day screens.
class NxUiDayIcons : public NxUiIcons {
public:
    QString getIcon(NxIconId id, NxBackgroundType background) const override;

    // Path of an identifier in the day set, relative to the image root; empty when none.
    static const char* dayImage(NxIconId id);
    // Path of a home tile, relative to the image root; empty when none.
    static const char* homeTileImage(NxIconId id, bool night);
};

} // namespace NxView
