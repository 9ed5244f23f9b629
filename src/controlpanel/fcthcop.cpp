#include "controlpanel/fcthcop.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/Services/nxremoterequestpolicy.h"
#include "FileSystem/nxfilesystem.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/params.h"

#include "nxhostpath.h"

#include <QFileInfo>
#include <QString>

namespace NxControlPanel {

namespace {

const auto hcopLogger = NX_LOGGER("NxControlPanelHcop");

QString hcopModelFolder()
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    return QStringLiteral("%1").arg(configuration->ssi(false)->instrumentModel(), 4, 16, QLatin1Char('0'));
}

} // namespace

int HcopSdum(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    const QString folder = NxCtx::NxRemoteRequestPolicy::screenshotFolder(hcopModelFolder());
    const QString hostFolder = NxPlatform::hostPath(folder);
    if (!QFileInfo(hostFolder).isDir() && NxFileSystem::NxFileSystem::mkdir_r(hostFolder, 0775) != 0) {
        NX_WARN(hcopLogger, "screenshot folder {} not made", folder.toStdString());
        return ERR_EXECUTION;
    }
    const char* text = ind->paramCount >= 1 ? paramAt(mass, 0).value.text : nullptr;
    const QString name = text != nullptr ? QString::fromUtf8(text) : QString();
    if (name.contains(QLatin1Char('/'))) {
        NX_WARN(hcopLogger, "screenshot name \"{}\" refused: a plain name has no \"/\"", name.toStdString());
        return ERR_EXECUTION;
    }
    // Lives here while the hand-over waits for the GUI side.
    QString path = folder + name;
    semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_SCREENSHOT, -1, &path));
    return ERR_NONE;
}

} // namespace NxControlPanel
