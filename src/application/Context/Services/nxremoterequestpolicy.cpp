#include "Context/Services/nxremoterequestpolicy.h"

#include "nxhostpath.h"

#include <QDir>

#include <sys/stat.h>

namespace NxCtx {

bool NxRemoteRequestPolicy::isServiceCommand(NxControlPanelCommand command)
{
    switch (command) {
    case CP_FPGA_CALIBRATION:
    case CP_INIT_EEPROM_IDENTITY:
    case CP_INIT_EEPROM_ADJUSTMENT:
    case CP_SET_EEPROM_IDENTITY:
    case CP_SET_EEPROM_ADJUSTMENT:
    case CP_RESET_ROGOWSKI_OFFSET:
    case CP_FPGA_REGISTER_BITS:
        return true;
    default:
        return false;
    }
}

bool NxRemoteRequestPolicy::serviceMode()
{
    // On the instrument the root folder belongs to root; on the simulated board, to whoever
    // runs it, so the rule is the same for both.
    struct stat root {};
    struct stat file {};
    const std::string rootFolder = NxPlatform::hostPath(std::string("/"));
    if (::stat(rootFolder.c_str(), &root) != 0)
        return false;
    if (::lstat(NxPlatform::hostPath(std::string(SERVICE_MODE_FILE)).c_str(), &file) != 0)
        return false;
    return S_ISREG(file.st_mode) && file.st_uid == root.st_uid;
}

QString NxRemoteRequestPolicy::screenshotFolder(QString const& modelFolder)
{
    return QStringLiteral("/tmp/SD/") + modelFolder + QStringLiteral("/Screenshot/");
}

QString NxRemoteRequestPolicy::screenshotPath(QString const& requested, QString const& modelFolder, QString* why)
{
    const auto refuse = [why](const char* reason) {
        if (why != nullptr)
            *why = QString::fromLatin1(reason);
        return QString();
    };
    if (modelFolder.isEmpty() || modelFolder.contains(QLatin1Char('/')) || modelFolder == QLatin1String(".") ||
        modelFolder == QLatin1String(".."))
        return refuse("the instrument model gives no screenshot folder");
    if (!requested.startsWith(QLatin1Char('/')) || requested.contains(QChar(0)))
        return refuse("the path is not absolute");
    const QString normalised = QDir::cleanPath(requested);
    const QString folder = screenshotFolder(modelFolder);
    if (!normalised.startsWith(folder))
        return refuse("the path leads out of the screenshot folder");
    const QString name = normalised.mid(folder.size());
    if (name.isEmpty())
        return refuse("the name is empty");
    if (name.contains(QLatin1Char('/')))
        return refuse("the name leads into a sub-folder");
    return normalised;
}

} // namespace NxCtx
