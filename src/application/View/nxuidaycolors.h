/*
 * Maps each interface role to a fixed colour constant for the day theme and holds no state.
 * Several roles share a constant, so changing the constant itself recolours them together; to
 * alter one role, change its getter.
 */
#pragma once

#include "View/nxuicolors.h"

namespace NxView {

// White screens, black text, yellow focus.
class NxUiDayColors : public NxUiColors {
public:
    QColor getDispBackground() const override { return WHITE; }
    QColor getHeaderMenusBackground() const override { return GREY; }
    QColor getDispText() const override { return BLACK; }
    QColor getHeaderMenusText() const override { return BLACK; }
    QColor getFocus() const override { return YELLOW; }
    QColor getError() const override { return RED; }
    QColor getSuccess() const override { return GREEN; }
    QColor getDisabled() const override { return DARK_GREY; }
    QColor getMenusText() const override { return BLACK; }
    QColor getGraphicGrid() const override { return GREY; }
    QColor getHeaderMenusBackgroundPhoto() const override { return ORANGE_LIGHT; }
    // Fill of a highlighted soft key in photo viewer mode, against the lighter orange of the
    // others; outside that mode NxMenuButton uses getFocus.
    QColor getPhotoViewerFocus() const override { return ORANGE; }
    QColor getPhotoViewerBackground() const override { return ORANGE_LIGHT; }
    QColor getAlternatedGridBkgd() const override { return GREY; }
    QColor getAlternatedGridText() const override { return BLACK; }
    QColor getGridLine() const override { return GRIDLINE; }
};

} // namespace NxView
