#pragma once

#include <QString>

namespace NxView {

// Icon service: an icon identifier and background kind to an image resource.
class NxUiIcons {
public:
    virtual ~NxUiIcons() = default;
    virtual QString icon(int iconId, int background) const = 0;
};

} // namespace NxView
