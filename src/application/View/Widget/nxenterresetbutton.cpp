/*
 * Shows one of two icons on a button and colours its background through a style sheet. The
 * constructor sets the object name first, since the sheet's selectors match on it.
 */
#include "View/Widget/nxenterresetbutton.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxEnterResetButton::NxEnterResetButton(QWidget* parent) : NxIconButton(parent)
{
    setObjectName(QStringLiteral("NxEnterResetButton"));
    setState(false);
    updateAppColors();
    update();
}

void NxEnterResetButton::setState(bool reset)
{
    // Only the picture changes: true gives icon 63, false gives icon 75, and the highlight is left
    // alone.
    setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(reset ? 63 : 75, Header)));
}

void NxEnterResetButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QLabel#NxEnterResetButton { border-radius : 12px; }QLabel#NxEnterResetButton[NxHighlight=true] "
                                 "{ background-color: %1; }QLabel#NxEnterResetButton[NxHighlight=false] { background-color: %2; }")
                      .arg(c.getFocus().name(), c.getHeaderMenusBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
