/*
 * Builds a fixed-size image button and colours it by its state. The image is fetched once, in the
 * constructor that takes an icon id; updateAppColors renews only the style sheet, so a colour
 * change leaves the picture as it is.
 */
#include "View/Widget/nxiconbutton.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxIconButton::NxIconButton(int id, int background, QWidget* parent) : NxButton(nullptr)
{
    // The style sheet selects by this object name; under another name none of its rules would
    // apply.
    setObjectName(QStringLiteral("NxIconButton"));
    setParent(parent);
    setFixedSize(64, 40);
    setAlignment(Qt::AlignCenter);
    setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, NxBackgroundType(background))));
    updateAppColors();
}

NxIconButton::NxIconButton(QWidget* parent) : NxButton(parent)
{
    setFixedSize(64, 40);
    setAlignment(Qt::AlignCenter);
    updateAppColors();
}

void NxIconButton::updateAppColors()
{
    // Error wins over highlight: both other rules ask for NxHighlightError=false, so at most one
    // background matches.
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QLabel#NxIconButton { border-radius : 12px; }QLabel#NxIconButton[NxHighlightError=true] "
                                 "{ background-color: %1; }QLabel#NxIconButton[NxHighlightError=false][NxHighlight=true] "
                                 "{ background-color: %2; }QLabel#NxIconButton[NxHighlightError=false][NxHighlight=false] "
                                 "{ background-color: %3; }")
                      .arg(c.getError().name(), c.getFocus().name(), c.getHeaderMenusBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
