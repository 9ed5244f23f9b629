/*
 * Shows a picture chosen by the current context on the back button, and a focus background chosen
 * by a style sheet property. The two are independent: setContextId() touches only the picture,
 * setFocusActivated() only the background.
 */
#include "View/Header/nxheadermenu.h"

#include "View/Header/nxheaderimage.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxHead {

namespace {

// Image by context type 0 to 16; the help context (1) keeps the current image.
constexpr NxIconId tc_c_headerMenuImages[17] = {0,   -1,  270, 98,  171, 70,  231, 4,  227,
                                                112, 137, 137, 138, 139, 140, 166, 199};

} // namespace

NxHeaderMenu::NxHeaderMenu() : NxButton(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(64, 32);
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("btnMenu"));
    setProperty("NxFocus", false);
    setPixmap(headerImage(270));
    updateAppColors();
    update();
}

void NxHeaderMenu::setFocusActivated(bool on)
{
    setProperty("NxFocus", on);
    repolish();
}

void NxHeaderMenu::setContextId(NxCtx::NxContextId const& id)
{
    m_contextId = id;
    const int index = int(id);
    // An identifier outside 0 to 16 gives icon 0, an empty picture, instead of reading past the
    // table. Context 2 gives 270, the picture set by the constructor; context 1 gives -1 and
    // returns below, leaving the previous picture in place.
    const NxIconId icon = (index >= 0 && index < 17) ? tc_c_headerMenuImages[index] : 0;
    if (icon < 0)
        return;
    setPixmap(headerImage(icon));
}

void NxHeaderMenu::updateAppColors()
{
    setStyleSheet(
        QStringLiteral("QLabel#btnMenu { border: 0px; border-radius: 4px; }QLabel#btnMenu[NxFocus=true] { "
                       "background-color: %1; }QLabel#btnMenu[NxFocus=false] { background-color: transparent; }")
            .arg(Nx::NxLocator<NxUiColors>::get().getFocus().name()));
}

} // namespace NxHead
} // namespace NxView
