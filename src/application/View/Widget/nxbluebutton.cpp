/*
 * Restyles NxButton under its own object name, which the selectors must match. Only NxHighlight
 * picks the background here; the disabled, valid and error properties have no rule in this sheet,
 * so they leave the look unchanged.
 */
#include "View/Widget/nxbluebutton.h"

#include "Common/nxcolorconstants.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxWidget {

NxBlueButton::NxBlueButton(QWidget* parent) : NxButton(parent)
{
    setObjectName(QStringLiteral("NxBlueButton"));
    NxBlueButton::updateAppColors();
}

void NxBlueButton::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QLabel#NxBlueButton { border-radius : 8px; }QLabel#NxBlueButton[NxHighlight=true] { "
                       "background-color: %1; }QLabel#NxBlueButton[NxHighlight=false] { background-color: %2; }")
            .arg(c.getFocus().name(), HOME_PURPLE.name()));
}

} // namespace NxWidget
} // namespace NxView
