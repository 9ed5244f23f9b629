#pragma once

#include "View/nxuiicons.h"

#include <QPixmap>

namespace NxView {
namespace NxHead {

// An image of the header band, from the icon service of the current theme; empty for icon 0.
inline QPixmap headerImage(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Header));
}

} // namespace NxHead
} // namespace NxView
