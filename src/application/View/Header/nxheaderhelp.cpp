/*
 * Shows the help button's picture and focus background, and blinks a warning picture on ticks from
 * the header. The slots store the context and warning state, from which displayImage() derives the
 * picture. The messages context overrides both the warning picture and the focus highlight.
 */
#include "View/Header/nxheaderhelp.h"

#include "View/Header/nxheaderimage.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxHead {

NxHeaderHelp::NxHeaderHelp() : NxButton(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(64, 32);
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("HelpBtn"));
    setProperty("NxFocus", false);
    setPixmap(headerImage(99));
    updateAppColors();
    update();
}

void NxHeaderHelp::setContextId(NxCtx::NxContextId const& id)
{
    m_contextId = id;
    setFocusActivated(id == NxCtx::CONTEXT_HELP);
    displayImage();
}

void NxHeaderHelp::setFocusActivated(bool on)
{
    // The style sheet selects the background by this property, and Qt re-evaluates such selectors
    // only on a new polish, hence the repolish().
    setProperty("NxFocus", m_contextId == NxCtx::CONTEXT_MESSAGES ? false : on);
    repolish();
}

void NxHeaderHelp::enableBlinkWarning(bool on)
{
    if (on == m_blinkWarning)
        return;
    m_blinkWarning = on;
    m_warningPhase = on;
    // Starting at -500 makes the first tick land on 0, so the warning stays up through it.
    m_blinkCounter = -500;
    displayImage();
    update();
}

void NxHeaderHelp::updateBlinkingImage()
{
    if (!m_blinkWarning)
        return;
    // Ticks after enabling give 0, 500, 1000, then 1500, which wraps to 0: the warning shows for
    // one tick and is hidden for two.
    m_blinkCounter += 500;
    bool phase;
    if (m_blinkCounter < 500) {
        phase = true;
    } else if (m_blinkCounter > 1499) {
        m_blinkCounter = 0;
        phase = true;
    } else {
        phase = false;
    }
    if (phase != m_warningPhase) {
        m_warningPhase = phase;
        displayImage();
    }
}

void NxHeaderHelp::displayImage()
{
    NxIconId icon = 99;
    if (m_contextId == NxCtx::CONTEXT_MESSAGES)
        icon = 107;
    else if (m_warningPhase)
        icon = 267;
    setPixmap(headerImage(icon));
}

void NxHeaderHelp::updateAppColors()
{
    setStyleSheet(
        QStringLiteral("QLabel#HelpBtn { border: 0px; border-radius: 4px; }QLabel#HelpBtn[NxFocus=true] { "
                       "background-color: %1; }QLabel#HelpBtn[NxFocus=false] { background-color: transparent; }")
            .arg(Nx::NxLocator<NxUiColors>::get().getFocus().name()));
}

} // namespace NxHead
} // namespace NxView
