#pragma once

#include "Common/nxcolorconstants.h"
#include "Common/nxlocator.h"

#include <QColor>

namespace NxView {

// Colours of the interface by their role; the day and night themes implement it. Fetch it from
// the locator at each use: a theme switch destroys the installed object.
class NxUiColors {
public:
    virtual ~NxUiColors() = default;
    virtual QColor getDispBackground() const = 0;
    virtual QColor getHeaderMenusBackground() const = 0;
    virtual QColor getDispText() const = 0;
    virtual QColor getHeaderMenusText() const = 0;
    virtual QColor getFocus() const = 0;
    virtual QColor getError() const = 0;
    virtual QColor getSuccess() const = 0;
    virtual QColor getDisabled() const = 0;
    virtual QColor getMenusText() const = 0;
    virtual QColor getGraphicGrid() const = 0;
    virtual QColor getHeaderMenusBackgroundPhoto() const = 0;
    virtual QColor getPhotoViewerFocus() const = 0;
    virtual QColor getPhotoViewerBackground() const = 0;
    virtual QColor getAlternatedGridBkgd() const = 0;
    virtual QColor getAlternatedGridText() const = 0;
    virtual QColor getGridLine() const = 0;
};

} // namespace NxView
