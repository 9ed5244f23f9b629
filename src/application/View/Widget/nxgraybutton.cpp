/*
 * Colours a button through a style sheet whose two background rules are selected by the
 * NxHighlight property.
 */
#include "View/Widget/nxgraybutton.h"

#include "View/nxuicolors.h"

namespace NxView {
namespace NxWidget {

NxGrayButton::NxGrayButton(QWidget* parent) : NxButton(parent)
{
    setObjectName(QStringLiteral("NxGrayButton"));
    // The qualified name calls this class's version directly; an override in a subclass could not
    // run during construction anyway.
    NxGrayButton::updateAppColors();
}

void NxGrayButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QLabel#NxGrayButton { border-radius : 8px; }QLabel#NxGrayButton[NxHighlight=true] { "
                       "background-color: %1; }QLabel#NxGrayButton[NxHighlight=false] { background-color: %2; }")
            .arg(c.getFocus().name(), c.getHeaderMenusBackground().name()));
}

} // namespace NxWidget
} // namespace NxView
