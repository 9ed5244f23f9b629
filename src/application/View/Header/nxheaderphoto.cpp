/*
 * Shows the photo button through two channels: the picture tells whether a screenshot is being
 * saved, the background whether the button is idle, active or in error. setPhotoState() drives
 * both, while setContextId() affects only the picture. displayImage() reads the stored members, so
 * both slots store their value before calling it.
 */
#include "View/Header/nxheaderphoto.h"

#include "View/Header/nxheaderimage.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxHead {

NxHeaderPhoto::NxHeaderPhoto() : NxButton(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(64, 32);
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("btnPhoto"));
    // A string with three values, as an error has a colour of its own; the values must match the
    // selectors in updateAppColors().
    setProperty("NxFocus", QStringLiteral("nofocus"));
    setPixmap(headerImage(166));
    updateAppColors();
    update();
}

void NxHeaderPhoto::setContextId(NxCtx::NxContextId const& id)
{
    m_contextId = id;
    displayImage();
}

void NxHeaderPhoto::setPhotoState(NxCtx::PhotoBtnState state)
{
    // Only saving changes the picture: a press gives the focus background and an error the error
    // background, both with the ordinary icon.
    m_photoTaken = state == NxCtx::PHOTO_BTN_SAVING;
    displayImage();
    switch (state) {
    case NxCtx::PHOTO_BTN_IDLE:
        setProperty("NxFocus", QStringLiteral("nofocus"));
        break;
    case NxCtx::PHOTO_BTN_PRESSED:
    case NxCtx::PHOTO_BTN_SAVING:
        setProperty("NxFocus", QStringLiteral("focus"));
        break;
    case NxCtx::PHOTO_BTN_ERROR:
        setProperty("NxFocus", QStringLiteral("error"));
        break;
    }
    repolish();
}

void NxHeaderPhoto::displayImage()
{
    // The messages context wins over a save in progress: icon 167, not 168.
    NxIconId icon = 166;
    if (m_contextId == NxCtx::CONTEXT_MESSAGES)
        icon = 167;
    else if (m_photoTaken)
        icon = 168;
    setPixmap(headerImage(icon));
}

void NxHeaderPhoto::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QLabel#btnPhoto { border: 0px; border-radius: 4px; }QLabel#btnPhoto[NxFocus=\"nofocus\"] { "
                       "background-color: transparent; }QLabel#btnPhoto[NxFocus=\"focus\"] { background-color: %1; "
                       "}QLabel#btnPhoto[NxFocus=\"error\"] { background-color: %2; }")
            .arg(colors.getFocus().name(), colors.getError().name()));
}

} // namespace NxHead
} // namespace NxView
