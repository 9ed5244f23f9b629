#include "Context/Screen/nxsavescreenoncard.h"

#include "Common/nxlog.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "FileSystem/nxfilesystem.h"
#include "nxhostpath.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>

namespace NxCtx {

namespace {
const auto saveScreenLogger = NX_LOGGER("NxSaveScreenOnCard");
}

int SaveScreenOnCard(QImage const& image, QString const& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", 0)) {
        NX_WARN(saveScreenLogger, "remote screenshot {} not encoded", path.toStdString());
        return SCPI_EXECUTION_ERROR;
    }
    // The folder is made only inside the card, and the file is opened in a folder that lies
    // inside it, a link in its place judged by where it leads.
    const QString file = NxPlatform::hostPath(path);
    NxFileSystem::NxFileSystem files;
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    int fd = -1;
    if (NxFileSystem::NxFileSystem::mkdir_r(QFileInfo(file).absolutePath(), 0775) == 0)
        fd = files.openFileWrite(STORAGE_SD, file, uint64_t(png.size()), false, true, true, &error);
    if (fd < 0) {
        NX_WARN(saveScreenLogger, "remote screenshot {} refused: its place is not inside the card (error {})",
                path.toStdString(), int(error));
        return SCPI_EXECUTION_ERROR;
    }
    const bool written =
        files.writeData(STORAGE_SD, fd, png.constData(), png.size(), false, &error, true) == png.size();
    files.closeFile(fd);
    if (!written)
        NX_WARN(saveScreenLogger, "remote screenshot {} not written (error {})", path.toStdString(), int(error));
    return written ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
}

} // namespace NxCtx
