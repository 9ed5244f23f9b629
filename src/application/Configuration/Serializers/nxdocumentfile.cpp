#include "nxdocumentfile.h"

#include "nxjsondocumenttext.h"
#include "nxlog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxConf {

namespace {
const auto documentFileLogger = NX_LOGGER("NxDocumentFile");

// Settings documents are small; a larger file is not one of ours.
constexpr qint64 MAX_DOCUMENT_SIZE = 16 * 1024 * 1024;

NxDocumentFile::Hook g_beforeRename = nullptr;

bool writeAll(int fd, QByteArray const& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

void syncFolder(QByteArray const& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

void NxDocumentFile::setBeforeRenameHook(Hook hook)
{
    g_beforeRename = hook;
}

QByteArray NxDocumentFile::toBytes(QJsonObject const& json)
{
    return NxTools::NxJsonDocumentText::toText(json);
}

bool NxDocumentFile::fromBytes(QByteArray const& bytes, QJsonObject& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    json = document.object();
    return true;
}

bool NxDocumentFile::writeAtomic(QString const& hostPath, QByteArray const& bytes, mode_t mode)
{
    const QFileInfo info(hostPath);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";

    // mkostemp creates the file owner-only and exclusively: nothing else can be in its way.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        NX_ERROR(documentFileLogger, "cannot create a temporary file for {}", hostPath.toStdString());
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && g_beforeRename)
        g_beforeRename();
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        NX_ERROR(documentFileLogger, "cannot write {}", hostPath.toStdString());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool NxDocumentFile::writeDocument(QString const& hostPath, QJsonObject const& json, mode_t mode)
{
    return writeAtomic(hostPath, toBytes(json), mode);
}

bool NxDocumentFile::readDocument(QString const& hostPath, QJsonObject& json)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MAX_DOCUMENT_SIZE) {
        NX_WARN(documentFileLogger, "{} is too large for a settings document", hostPath.toStdString());
        return false;
    }
    return fromBytes(file.readAll(), json);
}

} // namespace NxConf
