/*
 * Writes a document to a hidden temporary file in the target's own folder and renames it over the
 * target. write() runs the whole sequence, while callers that produce the bytes themselves call
 * create(), fill the descriptor and end with commit() or discard(), both of which close it. The
 * shared folder matters because rename works only within one file system.
 */
#include "nxatomicfile.h"

#include "nxlog.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxFileSystem {

namespace {
const auto atomicFileLogger = NX_LOGGER("NxAtomicFile");

// A document that did not exist before: readable by all, written by its owner.
constexpr mode_t NEW_FILE_MODE = 0644;

std::atomic<NxAtomicFile::Hook> l_g_atomicBeforeRename{nullptr};

bool writeAllAtomic(int fd, QByteArray const& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        // A signal may interrupt the call before anything was written; the same bytes are then
        // offered again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// KEEP_MODE looks at the file about to be replaced, so this must run before the rename; the mask
// drops the file type and keeps the permission, set-id and sticky bits.
mode_t modeFor(QByteArray const& target, mode_t mode)
{
    if (mode != NxAtomicFile::KEEP_MODE)
        return mode & 07777;
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    return NEW_FILE_MODE;
}
} // namespace

void NxAtomicFile::setBeforeRenameHook(Hook hook)
{
    l_g_atomicBeforeRename = hook;
}

int NxAtomicFile::create(QString const& target, QString* temporary)
{
    const QFileInfo info(target);
    // For /a/b.txt this gives /a/.b.txt.XXXXXX; mkostemp overwrites the six X in place, which is
    // why name is not const.
    QByteArray name = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    // mkostemp opens with O_CREAT | O_EXCL and mode 0600: nothing else can be in its way,
    // and nobody else reads the document before its mode is set.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0 && temporary)
        *temporary = QFile::decodeName(name);
    return fd;
}

bool NxAtomicFile::commit(int fd, QString const& temporary, QString const& target, mode_t mode)
{
    const QByteArray tmp = QFile::encodeName(temporary);
    const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
    bool ok = ::fchmod(fd, modeFor(path, mode)) == 0;
    // The call stands before "&& ok" so that sync and close run even after an earlier step failed,
    // while the failure still prevents the rename.
    ok = ::fsync(fd) == 0 && ok;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        if (Hook hook = l_g_atomicBeforeRename.load())
            hook();
    ok = ok && ::rename(tmp.constData(), path.constData()) == 0;
    if (!ok) {
        ::unlink(tmp.constData());
        NX_ERROR(atomicFileLogger, "cannot replace {}", target.toStdString());
        return false;
    }
    // The target is already replaced here, so the folder sync does not change the result.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void NxAtomicFile::discard(int fd, QString const& temporary)
{
    if (fd >= 0)
        ::close(fd);
    if (!temporary.isEmpty())
        ::unlink(QFile::encodeName(temporary).constData());
}

bool NxAtomicFile::write(QString const& target, QByteArray const& bytes, mode_t mode)
{
    QString temporary;
    const int fd = create(target, &temporary);
    if (fd < 0) {
        NX_ERROR(atomicFileLogger, "cannot create a temporary file for {}", target.toStdString());
        return false;
    }
    if (!writeAllAtomic(fd, bytes)) {
        discard(fd, temporary);
        NX_ERROR(atomicFileLogger, "cannot write {}", target.toStdString());
        return false;
    }
    return commit(fd, temporary, target, mode);
}

} // namespace NxFileSystem
