/*
 * Shows the home button, with a different picture while the configuration reports a package. Focus
 * changes only the background, through a property that the style sheet selects on; the picture is
 * chosen separately in setNewPackageAvailable().
 */
#include "View/Header/nxheaderhome.h"

#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxconfiguration.h"
#include "View/Header/nxheaderimage.h"
#include "View/nxuicolors.h"

#include <QStyle>

namespace NxView {
namespace NxHead {

NxHeaderHome::NxHeaderHome() : NxButton(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(64, 32);
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("HomeBtn"));
    setProperty("NxFocus", false);
    setPixmap(headerImage(108));
    updateAppColors();
    update();
    setNewPackageAvailable();
}

void NxHeaderHome::setFocusActivated(bool on)
{
    setProperty("NxFocus", on);
    repolish();
}

// Takes no argument: the state is read back from the configuration, which must be up to date
// before this slot runs. The constructor calls it too, so a package already known shows from the
// start.
void NxHeaderHome::setNewPackageAvailable()
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_newPackage = configuration->updating(false)->packageAvailable() != NxConf::UPDATE_NONE;
    setPixmap(headerImage(m_newPackage ? 109 : 108));
    update();
}

void NxHeaderHome::updateAppColors()
{
    setStyleSheet(
        QStringLiteral("QLabel#HomeBtn { border: 0px; border-radius: 4px; }QLabel#HomeBtn[NxFocus=true] { "
                       "background-color: %1; }QLabel#HomeBtn[NxFocus=false] { background-color: transparent; }")
            .arg(Nx::NxLocator<NxUiColors>::get().getFocus().name()));
}

} // namespace NxHead
} // namespace NxView
