/*
 * Sets up a fixed-size progress bar without a caption, coloured from the application's display
 * colours.
 */
#include "View/Header/nxprogressbar.h"

#include "View/nxuicolors.h"

namespace NxView {
namespace NxHead {

NxProgressBar::NxProgressBar(QWidget* parent) : QProgressBar(nullptr)
{
    setParent(parent);
    setObjectName(QStringLiteral("progressBarHeader"));
    updateAppColors();
    buildUI();
    update();
}

void NxProgressBar::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // The border and the filled part share %2, the display text colour, so arg() gets two values
    // for three places.
    setStyleSheet(
        QStringLiteral("QProgressBar{ background-color: %1; border: 2px solid %2; border-radius: 1px; margin: "
                       "0px; text-align: center;}QProgressBar::chunk{ background-color: %2; margin: 0px}")
            .arg(colors.getDispBackground().name(), colors.getDispText().name()));
}

void NxProgressBar::buildUI()
{
    QPalette p = palette();
    const QBrush text(Nx::NxLocator<NxUiColors>::get().getDispText(), Qt::SolidPattern);
    // The three groups get the same brush, so the palette's text colour does not change when the
    // window loses focus or the bar is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setBrush(group, QPalette::Text, text);
    setPalette(p);
    setFixedSize(160, 20);
    setTextVisible(false);
    setRange(0, 100);
}

} // namespace NxHead
} // namespace NxView
