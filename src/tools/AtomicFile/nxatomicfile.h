#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace NxFileSystem {

// Replacing a document in one step, the one way of every program of the instrument: the
// bytes go to a fresh temporary file beside the target (created exclusively, owner-only),
// are synced, get their mode, and the temporary is renamed over the target; then the
// folder is synced so the new entry is on the medium too. After a crash at any point the
// target holds the previous document or the new one, never a mixture or nothing.
// Header-only, so the board manager and the test console, which link no application
// family, use this same copy; failures are returned (errno set), the caller logs them.
class NxAtomicFile {
public:
    // Mode meaning: the mode of the file being replaced, or 0644 when there is none.
    static constexpr mode_t KEEP_MODE = mode_t(-1);
    // Mode meaning: the mode of the file being replaced, or when there is none the mode a file
    // made by open with 0666 gets, the process's umask taken off.
    static constexpr mode_t KEEP_OR_CREATED_MODE = mode_t(-2);
    // A document that did not exist before: readable by all, written by its owner.
    static constexpr mode_t NEW_FILE_MODE = 0644;

    NxAtomicFile() = delete;

    // Creates the temporary file for target; returns its descriptor and sets temporary,
    // or -1 (errno set).
    static int create(QString const& target, QString* temporary)
    {
        const QFileInfo info(target);
        QByteArray name = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
        // mkostemp opens with O_CREAT | O_EXCL and mode 0600: nothing else can be in its
        // way, and nobody else reads the document before its mode is set.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0 && temporary)
            *temporary = QFile::decodeName(name);
        return fd;
    }

    // Syncs, sets the mode, closes and renames over target, then syncs the folder. The
    // descriptor is closed in every case; on failure the temporary is removed and the
    // target left as it was. A folder whose sync failed after the rename is a failure too:
    // the medium may then hold either document.
    static bool commit(int fd, QString const& temporary, QString const& target, mode_t mode)
    {
        const QByteArray tmp = QFile::encodeName(temporary);
        const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
        bool ok = ::fchmod(fd, modeFor(path, mode)) == 0;
        if (SyncHook hook = beforeSync().load())
            hook(target);
        ok = ::fsync(fd) == 0 && ok;
        ok = (::close(fd) == 0) && ok;
        if (ok)
            if (Hook hook = beforeRename().load())
                hook();
        // A rename replaces whatever is at the name; it never writes through it.
        ok = ok && ::rename(tmp.constData(), path.constData()) == 0;
        if (!ok) {
            const int error = errno;
            ::unlink(tmp.constData());
            errno = error;
            return false;
        }
        // The new entry is the folder's: until the folder is synced the medium may still hold
        // the old one, and a document the medium did not keep is not written. A file system
        // that cannot sync a folder at all (EINVAL) keeps its entries by itself.
        const int dir =
            ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return false;
        FolderSync sync = folderSync().load();
        const bool synced = (sync ? sync(dir) : ::fsync(dir)) == 0 || errno == EINVAL;
        const int error = errno;
        ::close(dir);
        errno = error;
        return synced;
    }

    // Gives the temporary up: closed and removed.
    static void discard(int fd, QString const& temporary)
    {
        if (fd >= 0)
            ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(QFile::encodeName(temporary).constData());
    }

    // create, write all bytes, commit.
    static bool write(QString const& target, QByteArray const& bytes, mode_t mode)
    {
        QString temporary;
        const int fd = create(target, &temporary);
        if (fd < 0)
            return false;
        if (!writeAll(fd, bytes)) {
            const int error = errno;
            discard(fd, temporary);
            errno = error;
            return false;
        }
        return commit(fd, temporary, target, mode);
    }

    // Every byte to fd, through short writes and interruptions.
    static bool writeAll(int fd, QByteArray const& bytes)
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

    // Called between the synced temporary and the rename: lets a test cut the power at
    // the one moment that matters. Null in the instrument.
    using Hook = void (*)();
    static void setBeforeRenameHook(Hook hook) { beforeRename() = hook; }

    // Called with the target before its temporary is synced: lets a test make the medium
    // slow for some documents. Null in the instrument.
    using SyncHook = void (*)(QString const& target);
    static void setBeforeSyncHook(SyncHook hook) { beforeSync() = hook; }

    // Syncs the folder after the rename in place of fsync: lets a test make the medium fail
    // it. Null in the instrument.
    using FolderSync = int (*)(int fd);
    static void setFolderSync(FolderSync sync) { folderSync() = sync; }

private:
    static std::atomic<FolderSync>& folderSync()
    {
        static std::atomic<FolderSync> sync{nullptr};
        return sync;
    }

    static std::atomic<SyncHook>& beforeSync()
    {
        static std::atomic<SyncHook> hook{nullptr};
        return hook;
    }

    static std::atomic<Hook>& beforeRename()
    {
        static std::atomic<Hook> hook{nullptr};
        return hook;
    }

    // The umask, read without changing it (umask() would, for every thread at once); 022 where
    // the system does not tell.
    static mode_t processUmask()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        return mode_t(mask & 0777);
                }
            }
        }
        return 022;
    }

    static mode_t modeFor(QByteArray const& target, mode_t mode)
    {
        if (mode != KEEP_MODE && mode != KEEP_OR_CREATED_MODE)
            return mode & 07777;
        struct stat st {};
        if (::stat(target.constData(), &st) == 0)
            return st.st_mode & 07777;
        return mode == KEEP_MODE ? NEW_FILE_MODE : 0666 & ~processUmask();
    }
};

} // namespace NxFileSystem
