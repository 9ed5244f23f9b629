#include "boardmanager/Core/nxbmfile.h"

#include "tools/AtomicFile/nxatomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool NxBmFile::replace(const QString& hostPath, const QByteArray& bytes)
{
    struct stat current;
    if (::lstat(QFile::encodeName(hostPath).constData(), &current) == 0 && S_ISLNK(current.st_mode))
        return false;
    return NxFileSystem::NxAtomicFile::write(hostPath, bytes, 0600);
}

bool NxBmFile::append(const QString& hostPath, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(hostPath);
    // Non-blocking: a planted pipe must not hold the service.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
    ok = ok && ((st.st_mode & 07777) == 0600 || ::fchmod(fd, 0600) == 0);
    ok = ok && NxFileSystem::NxAtomicFile::writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    return ok;
}
