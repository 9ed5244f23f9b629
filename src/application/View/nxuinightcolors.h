/*
 * Each colour role maps to one palette constant, and the object holds no state of its own, so
 * switching theme means replacing the whole object.
 */
#pragma once

#include "View/nxuicolors.h"

namespace NxView {

// Black screens, white text, light-blue focus; header and soft keys stay grey.
class NxUiNightColors : public NxUiColors {
public:
    QColor getDispBackground() const override { return BLACK; }
    QColor getHeaderMenusBackground() const override { return GREY; }
    QColor getDispText() const override { return WHITE; }
    // Black because it lies on the grey of getHeaderMenusBackground(); the white of getDispText()
    // is meant for the black screen. Change a background and its text role together.
    QColor getHeaderMenusText() const override { return BLACK; }
    QColor getFocus() const override { return BLUE_LIGHT; }
    QColor getError() const override { return RED; }
    QColor getSuccess() const override { return GREEN; }
    QColor getDisabled() const override { return DARK_GREY; }
    QColor getMenusText() const override { return BLACK; }
    QColor getGraphicGrid() const override { return LIGHT_BLACK; }
    QColor getHeaderMenusBackgroundPhoto() const override { return ORANGE; }
    QColor getPhotoViewerFocus() const override { return ORANGE_LIGHT; }
    QColor getPhotoViewerBackground() const override { return ORANGE; }
    // Paired with getAlternatedGridText(): the white text there relies on a dark fill here.
    QColor getAlternatedGridBkgd() const override { return DARK_GREY; }
    QColor getAlternatedGridText() const override { return WHITE; }
    QColor getGridLine() const override { return GRIDLINE; }
};

} // namespace NxView
