#pragma once

#include "Common/nxlocator.h"

#include <QString>

namespace NxView {

// Image identifier: 1 to 296, 0 for none.
using NxIconId = int;

// Kind of background the image is drawn on.
enum NxBackgroundType : int {
    Screen = 0,
    Header = 1,
    HomeTile = 2,
    SoftKeyHighlight = 3
};

// Turns an image identifier and its background into a resource path under ":/NxApp/images/"
// (without the ".png" the image loader appends); empty when there is no image. Fetch it from
// the locator at each use: a theme switch destroys the installed object.
class NxUiIcons {
public:
    virtual ~NxUiIcons() = default;
    virtual QString getIcon(NxIconId id, NxBackgroundType background) const = 0;
};

} // namespace NxView
