#include "View/Widget/nxresetbutton.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxResetButton::NxResetButton(QWidget* parent) : NxIconButton(parent)
{
    setObjectName(QStringLiteral("NxResetButton"));
    setProperty("NxPhoto", false);
    setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(63, Header)));
    setFixedSize(100, 40);
    updateAppColors();
}

void NxResetButton::setPhotoViewerMode(bool on)
{
    setProperty("NxPhoto", on);
    repolish();
}

void NxResetButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QLabel#NxResetButton { border-radius : 12px; }QLabel#NxResetButton[NxHighlight=true][NxPhoto=true] "
                       "{ background-color: %1; }QLabel#NxResetButton[NxHighlight=true][NxPhoto=false] { background-color: %2; "
                       "}QLabel#NxResetButton[NxHighlight=false][NxPhoto=true] { background-color: %3; "
                       "}QLabel#NxResetButton[NxHighlight=false][NxPhoto=false] { background-color: %4; }")
            .arg(c.getPhotoViewerFocus().name(), c.getFocus().name(), c.getPhotoViewerBackground().name(),
                 c.getHeaderMenusBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
