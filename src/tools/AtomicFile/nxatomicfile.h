#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace NxFileSystem {

// Replacing a document in one step, the one way of every program of the instrument: the
// bytes go to a fresh temporary file beside the target (created exclusively, owner-only),
// are synced, get their mode, and the temporary is renamed over the target; then the
// folder is synced so the new entry is on the medium too. After a crash at any point the
// target holds the previous document or the new one, never a mixture or nothing.
// Header-only, so the board manager and the test console, which link no application
// family, use this same copy; failures are returned (errno set), the caller logs them.
//
// A write made for a remote client may be given up (the instrument stops): its syncs then run
// on a thread of their own while the caller looks every GIVE_UP_SLICE whether to go on. Given
// up before the rename, the target stays as it was and that thread removes the temporary once
// the medium has answered; what a power-off leaves of it is swept at the next start
// (removeLeftTemporary), as is any temporary a cut left. Such a thread touches nothing but its
// own descriptor and names: the program may end beside it.
//
// A temporary is named after its target with the instrument's marker and six random letters or
// digits, ".Profile.up.nxtmp-Ab12Cd", a name no user gives a file: the sweep takes no other. Its
// writer holds it locked (flock) from its creation until it is renamed or removed, so that no
// sweep, of this program or another one writing beside it (the board manager and the
// application share the user partition), takes a temporary still being written.
class NxAtomicFile {
public:
    // Asked while a sync is under way: true gives the write up. Empty: the write waits for the
    // medium, however long it takes.
    using GiveUp = std::function<bool()>;
    // Runs the rename given (true once done, errno set otherwise) under what the caller holds
    // while the target changes (a lock, a check made again): false without running it leaves
    // the target as it was (errno as the caller set it). Empty: the rename alone.
    using Publish = std::function<bool(std::function<bool()> const& rename)>;
    static constexpr std::chrono::milliseconds GIVE_UP_SLICE{20};

    // Mode meaning: the mode of the file being replaced, or 0644 when there is none.
    static constexpr mode_t KEEP_MODE = mode_t(-1);
    // Mode meaning: the mode of the file being replaced, or when there is none the mode a file
    // made by open with 0666 gets, the process's umask taken off.
    static constexpr mode_t KEEP_OR_CREATED_MODE = mode_t(-2);
    // A document that did not exist before: readable by all, written by its owner.
    static constexpr mode_t NEW_FILE_MODE = 0644;

    NxAtomicFile() = delete;

    // Creates the temporary file for target, locked; returns its descriptor and sets temporary,
    // or -1 (errno set).
    static int create(QString const& target, QString* temporary)
    {
        const QFileInfo info(target);
        const QByteArray pattern = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) +
                                   TEMPORARY_MARKER + QByteArray(TEMPORARY_RANDOM, 'X');
        for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
            QByteArray name = pattern;
            // mkostemp opens with O_CREAT | O_EXCL and mode 0600: nothing else can be in its
            // way, and nobody else reads the document before its mode is set.
            const int fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0)
                return fd;
            // A sweep that opened it before the lock was taken holds it to remove it: the write
            // goes to another one (the sweep removes this one).
            if (lock(fd, false) && sameFile(fd, name)) {
                if (temporary)
                    *temporary = QFile::decodeName(name);
                return fd;
            }
            ::close(fd);
        }
        errno = EBUSY;
        return -1;
    }

    // Whether a file name is one create gives a temporary: "." + the target's name + the
    // instrument's marker + six letters or digits.
    static bool isTemporaryName(QByteArray const& name)
    {
        const int marker = int(sizeof TEMPORARY_MARKER) - 1;
        const int random = name.size() - TEMPORARY_RANDOM;
        if (name.size() < 2 + marker + TEMPORARY_RANDOM || name.at(0) != '.' ||
            name.mid(random - marker, marker) != TEMPORARY_MARKER)
            return false;
        for (int i = random; i < name.size(); ++i) {
            const char c = name.at(i);
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        }
        return name.indexOf('/') < 0;
    }

    // Removes the regular file at path when its name is a temporary's and no writer holds it
    // (errno set otherwise): what a cut, or a write given up at a power-off, left half made.
    // Never follows a link, never waits for a writer.
    static bool removeLeftTemporary(QByteArray const& path)
    {
        if (!isTemporaryName(path.mid(path.lastIndexOf('/') + 1))) {
            errno = EINVAL;
            return false;
        }
        // Non-blocking: a pipe of that name holds nothing up.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st {};
        bool removed = false;
        int error = EINVAL;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (!lock(fd, true)) {
                error = EBUSY;
            } else {
                // Only the file held goes: the name may stand for another one by now.
                removed = sameFile(fd, path) && ::unlink(path.constData()) == 0;
                error = removed ? 0 : errno;
            }
        }
        ::close(fd);
        errno = error;
        return removed;
    }

    // Syncs, sets the mode, renames over target and closes, then syncs the folder. The
    // descriptor is closed in every case; on failure the temporary is removed and the
    // target left as it was. A folder whose sync failed after the rename is a failure too:
    // the medium may then hold either document. Given up (errno ECANCELED): before the rename
    // the target is left as it was, after it the new document is in place, its folder unsynced.
    static bool commit(int fd, QString const& temporary, QString const& target, mode_t mode, GiveUp const& giveUp = {},
                       Publish const& publish = {})
    {
        const QByteArray tmp = QFile::encodeName(temporary);
        const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
        bool ok = ::fchmod(fd, modeFor(path, mode)) == 0;
        SyncHook hook = beforeSync().load();
        const QString name = target;
        // The descriptor, and with it the lock, stays open until the temporary is renamed or
        // removed, by this thread or by the one left to sync it.
        const bool synced = aside(
            [fd, hook, name] {
                if (hook)
                    hook(name);
                return ::fsync(fd) == 0;
            },
            [fd, tmp] { remove(fd, tmp); }, giveUp);
        if (!synced && errno == ECANCELED)
            return false; // the temporary is the syncing thread's to remove
        ok = synced && ok;
        if (ok)
            if (Hook hook = beforeRename().load())
                hook();
        // A rename replaces whatever is at the name; it never writes through it.
        const auto rename = [&tmp, &path] { return ::rename(tmp.constData(), path.constData()) == 0; };
        ok = ok && (publish ? publish(rename) : rename());
        if (!ok) {
            const int error = errno;
            remove(fd, tmp);
            errno = error;
            return false;
        }
        // Its bytes are on the medium already: the close has nothing more to tell of them.
        ::close(fd);
        // The new entry is the folder's: until the folder is synced the medium may still hold
        // the old one, and a document the medium did not keep is not written. A file system
        // that cannot sync a folder at all (EINVAL) keeps its entries by itself.
        const int dir =
            ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return false;
        FolderSync sync = folderSync().load();
        return aside(
            [dir, sync] {
                const bool done = (sync ? sync(dir) : ::fsync(dir)) == 0 || errno == EINVAL;
                const int error = errno;
                ::close(dir);
                errno = error;
                return done;
            },
            [] {}, giveUp);
    }

    // Gives the temporary up: removed and closed.
    static void discard(int fd, QString const& temporary)
    {
        remove(fd, temporary.isEmpty() ? QByteArray() : QFile::encodeName(temporary));
    }

    // create, write all bytes, commit.
    static bool write(QString const& target, QByteArray const& bytes, mode_t mode, GiveUp const& giveUp = {},
                      Publish const& publish = {})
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
        return commit(fd, temporary, target, mode, giveUp, publish);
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
    // What every temporary's name holds between its target's name and its random part.
    static constexpr char TEMPORARY_MARKER[] = ".nxtmp-";
    // The random part of a temporary's name.
    static constexpr int TEMPORARY_RANDOM = 6;
    // Temporaries made for one write, each taken by a sweep before it was locked, at most.
    static constexpr int CREATE_ATTEMPTS = 16;

    // Takes the temporary's lock, without waiting: false when another descriptor holds it. A
    // medium without locks gives none, to a writer or to a sweep: its temporaries are written,
    // and never swept.
    static bool lock(int fd, bool sweep)
    {
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            return errno != EWOULDBLOCK && !sweep;
        }
    }
    // Whether the name is the descriptor's file.
    static bool sameFile(int fd, QByteArray const& name)
    {
        struct stat held {};
        struct stat named {};
        return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
               held.st_ino == named.st_ino;
    }
    // The temporary goes (while still held: no sweep meets it half gone), then its descriptor.
    static void remove(int fd, QByteArray const& tmp)
    {
        if (!tmp.isEmpty())
            ::unlink(tmp.constData());
        if (fd >= 0)
            ::close(fd);
    }

    // Runs sync (true, or false with errno set) on the caller's thread when giveUp is empty,
    // otherwise on a thread of its own while the caller asks giveUp every slice: given up, the
    // caller goes on at once with ECANCELED and abandoned runs on that thread once the sync
    // has ended. A thread that cannot be made leaves the sync to the caller.
    static bool aside(std::function<bool()> sync, std::function<void()> abandoned, GiveUp const& giveUp)
    {
        if (!giveUp)
            return sync();
        struct State {
            std::mutex mutex;
            std::condition_variable ended;
            bool done = false;
            bool abandoned = false;
            bool result = false;
            int error = 0;
        };
        auto state = std::make_shared<State>();
        std::thread worker;
        try {
            worker = std::thread([state, sync, abandoned] {
                const bool result = sync();
                const int error = errno;
                std::unique_lock<std::mutex> lock(state->mutex);
                state->done = true;
                state->result = result;
                state->error = error;
                if (state->abandoned) {
                    lock.unlock();
                    abandoned();
                    return;
                }
                state->ended.notify_all();
            });
        } catch (std::system_error const&) {
            return sync();
        }
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(state->mutex);
                if (state->ended.wait_for(lock, GIVE_UP_SLICE, [&state] { return state->done; }))
                    break;
            }
            if (!giveUp())
                continue;
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->done)
                break;
            state->abandoned = true;
            lock.unlock();
            worker.detach();
            errno = ECANCELED;
            return false;
        }
        worker.join();
        errno = state->error;
        return state->result;
    }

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
