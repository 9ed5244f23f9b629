#pragma once

#include "View/nxuiicons.h"

namespace NxView {

// White drawings for the black night screen; the grey header and soft keys keep black ones.
class NxUiNightIcons : public NxUiIcons {
public:
    QString getIcon(NxIconId id, NxBackgroundType background) const override;
};

} // namespace NxView
