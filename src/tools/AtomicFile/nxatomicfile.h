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
#include <set>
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

    // Creates the temporary file for target; returns its descriptor and sets temporary,
    // or -1 (errno set).
    static int create(QString const& target, QString* temporary)
    {
        const QFileInfo info(target);
        QByteArray name = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + "." +
                          QByteArray(TEMPORARY_RANDOM, 'X');
        // mkostemp opens with O_CREAT | O_EXCL and mode 0600: nothing else can be in its
        // way, and nobody else reads the document before its mode is set. Named among the
        // writes under way in the same step, so that no sweep takes it meanwhile.
        std::lock_guard<std::mutex> lock(inFlight().mutex);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return fd;
        inFlight().files.insert(fileOf(fd));
        if (temporary)
            *temporary = QFile::decodeName(name);
        return fd;
    }

    // Whether a file name is one create gives a temporary: "." + the target's name + "." +
    // six letters or digits.
    static bool isTemporaryName(QByteArray const& name)
    {
        const int random = name.size() - TEMPORARY_RANDOM;
        if (name.size() < TEMPORARY_RANDOM + 3 || name.at(0) != '.' || name.at(random - 1) != '.')
            return false;
        for (int i = random; i < name.size(); ++i) {
            const char c = name.at(i);
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        }
        return name.indexOf('/') < 0;
    }

    // Removes the regular file at path when its name is a temporary's and no write of this
    // program is under way in it (errno set otherwise): what a cut, or a write given up at a
    // power-off, left half made. Never follows a link.
    static bool removeLeftTemporary(QByteArray const& path)
    {
        if (!isTemporaryName(path.mid(path.lastIndexOf('/') + 1))) {
            errno = EINVAL;
            return false;
        }
        std::lock_guard<std::mutex> lock(inFlight().mutex);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return false;
        if (!S_ISREG(st.st_mode)) {
            errno = EINVAL;
            return false;
        }
        if (inFlight().files.count(File{st.st_dev, st.st_ino}) != 0) {
            errno = EBUSY;
            return false;
        }
        return ::unlink(path.constData()) == 0;
    }

    // Syncs, sets the mode, closes and renames over target, then syncs the folder. The
    // descriptor is closed in every case; on failure the temporary is removed and the
    // target left as it was. A folder whose sync failed after the rename is a failure too:
    // the medium may then hold either document. Given up (errno ECANCELED): before the rename
    // the target is left as it was, after it the new document is in place, its folder unsynced.
    static bool commit(int fd, QString const& temporary, QString const& target, mode_t mode, GiveUp const& giveUp = {},
                       Publish const& publish = {})
    {
        const QByteArray tmp = QFile::encodeName(temporary);
        const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
        const File file = fileOf(fd);
        bool ok = ::fchmod(fd, modeFor(path, mode)) == 0;
        SyncHook hook = beforeSync().load();
        const QString name = target;
        const bool synced = aside(
            [fd, hook, name] {
                if (hook)
                    hook(name);
                const bool done = ::fsync(fd) == 0;
                const int error = errno;
                const bool closed = ::close(fd) == 0;
                if (!done)
                    errno = error;
                return done && closed;
            },
            [file, tmp] { forget(file, tmp, true); }, giveUp);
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
            forget(file, tmp, true);
            errno = error;
            return false;
        }
        forget(file, tmp, false);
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

    // Gives the temporary up: closed and removed.
    static void discard(int fd, QString const& temporary)
    {
        const File file = fd >= 0 ? fileOf(fd) : File{};
        if (fd >= 0)
            ::close(fd);
        forget(file, temporary.isEmpty() ? QByteArray() : QFile::encodeName(temporary), !temporary.isEmpty());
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
    // The random part of a temporary's name.
    static constexpr int TEMPORARY_RANDOM = 6;

    // A temporary by its file, whatever path names it.
    using File = std::pair<dev_t, ino_t>;
    static File fileOf(int fd)
    {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? File{st.st_dev, st.st_ino} : File{};
    }
    // The temporaries of the writes under way. Never destroyed: a thread giving up its write
    // may still come here while the program ends.
    struct InFlight {
        std::mutex mutex;
        std::set<File> files;
    };
    static InFlight& inFlight()
    {
        static InFlight* const files = new InFlight;
        return *files;
    }
    // A write's temporary is no longer under way: removed from the medium too when `remove`.
    static void forget(File const& file, QByteArray const& tmp, bool remove)
    {
        std::lock_guard<std::mutex> lock(inFlight().mutex);
        if (remove && !tmp.isEmpty())
            ::unlink(tmp.constData());
        inFlight().files.erase(file);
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
