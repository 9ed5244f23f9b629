/*
 * Carries out file operations on the storage media; file opens, removals, renames and truncation
 * refuse paths that lead outside a medium. A path is judged both by its text and by the folder the
 * kernel really reaches, then opened under the medium's shared mounting guard, which mounting,
 * unmounting and formatting hold alone. Those changes raise a media counter, by which an
 * NxOpenSeries notices that its remembered folder and device answers are out of date. Free space
 * is reckoned less a per-device reservation with its own mutex. The rest sizes, copies or sweeps
 * folder trees and runs shell commands through pipes.
 */
#include "FileSystem/nxfilesystem.h"

#include "Common/nxfmt.h"
#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace NxFileSystem {

namespace {
// One per process: a wrapper is made for every storage operation and must stay cheap.
const auto fileSystemLogger = NX_LOGGER("NxFileSystem");

std::function<void()>& walkProbe()
{
    static std::function<void()> probe;
    return probe;
}

std::function<void()>& openHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<bool(e_storagedevice, int64_t)>& roomHook()
{
    static std::function<bool(e_storagedevice, int64_t)> hook;
    return hook;
}

// The room hook is also asked by the openings that check the room.
std::atomic<bool>& roomHookOpens()
{
    static std::atomic<bool> opens{false};
    return opens;
}

std::function<void(QString const&)>& renameHook()
{
    static std::function<void(QString const&)> hook;
    return hook;
}

QByteArray local(QString const& path)
{
    return QFile::encodeName(path);
}

// Copies one regular file to a new file (never over an existing one, never through a link)
// in 64 KB blocks; a partial destination is removed.
bool copyOneFileExclusive(QString const& from, QString const& to)
{
    const int in = ::open(local(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    // Type and mode are taken from the open descriptor, so they belong to the very file being read
    // even if its name is reused meanwhile. Anything but a regular file is refused.
    const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode)
                        ? ::open(local(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 st.st_mode & 0777)
                        : -1;
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        ssize_t done = 0;
        // write may take less than asked: with n = 65536 and a first write of 40000, the next one
        // starts at 40000 with 25536 bytes. A result of 0 counts as a failure, which keeps the
        // loop from spinning.
        while (ok && done < n) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok)
            break;
    }
    ::close(in);
    // Some file systems report a delayed write error only at close, so a failing close fails the
    // copy.
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        ::unlink(local(to).constData());
    return ok;
}

// The added slashes let one search find ".." at the start, in the middle or at the end: "../a"
// becomes "/../a/" and matches, whereas "a..b" does not.
bool hasParentPart(QString const& path)
{
    return QString(QLatin1Char('/') + path + QLatin1Char('/')).contains(QLatin1String("/../"));
}

// The slash ends the folder's name, so /tmp/SD2/x does not count as lying under /tmp/SD. A folder
// is not under itself, and an empty dir, as an unmounted device has, matches nothing.
bool under(QString const& path, QString const& dir)
{
    return !dir.isEmpty() && path.startsWith(dir + QLatin1Char('/'));
}

// The folder an O_PATH descriptor holds, as the kernel names it; `ok` false without /proc.
QString heldFolder(int fd, bool* ok)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    *ok = n > 0 && size_t(n) < sizeof target && target[0] == '/';
    // Two kinds of empty result leave this function: with ok false the caller has to judge the
    // path another way, with ok true the folder has been removed and must not be used.
    if (!*ok)
        return QString();
    static const QString deleted = QStringLiteral(" (deleted)");
    const QString real = QFile::decodeName(QByteArray(target, int(n)));
    return real.endsWith(deleted) ? QString() : real;
}

// The canonical form of an existing folder, empty when there is none. The kernel names
// the folder it opened: one walk of the path instead of a readlink per component, asked
// afresh every time, so a folder replaced by a link is seen at once.
QString realFolder(QString const& folder)
{
    const int fd = ::open(local(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QString();
    bool ok = false;
    const QString real = heldFolder(fd, &ok);
    ::close(fd);
    if (!ok) // no /proc: the library's walk
        return QFileInfo(folder).canonicalFilePath();
    return real;
}

// The canonical form of a path whose last component may not exist.
QString resolved(QString const& path, bool keepLastLink)
{
    const QFileInfo info(path);
    struct stat st {};
    // With keepLastLink a link is judged by the place it lies in, which suits calls that act on
    // the link itself, such as unlink and rename. Without it the link is followed, as an open
    // would do.
    if (!keepLastLink && ::lstat(local(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return realFolder(path);
        // A link to be followed is judged by where it leads; one that leads nowhere would
        // have an open create its target wherever that is.
        if (S_ISLNK(st.st_mode))
            return info.canonicalFilePath();
    }
    // A plain file, a kept link and a name that does not exist yet all end here: the parent is
    // made canonical and the last name added as written. A missing parent gives an empty result,
    // which callers take as a refusal.
    const QString parent = realFolder(info.absolutePath());
    if (parent.isEmpty())
        return QString();
    return parent + QLatin1Char('/') + info.fileName();
}

// Sizes are counted in whole clusters: if a cluster had 4096 bytes, 1 would become 4096, 4097
// would become 8192, and 0 would stay 0.
int64_t roundUp(int64_t size)
{
    return (size + NxFileSystem::CLUSTER_SIZE - 1) / NxFileSystem::CLUSTER_SIZE * NxFileSystem::CLUSTER_SIZE;
}

// Child processes of the popen_wait streams, by descriptor.
std::vector<pid_t>& children()
{
    // The index is the parent's pipe descriptor, the value the child's process number, and 0 marks
    // a free entry.
    static std::vector<pid_t> table(1024, 0);
    return table;
}
} // namespace

// The folder of a file to be created, opened and judged once: the file is then opened
// relative to it, so its path is walked once instead of three times, and a folder
// swapped for a link after the check cannot lead the file elsewhere.
struct FolderOfFile {
    int fd = -1;        // O_PATH descriptor of the folder, -1 for none
    QString dir;        // the folder's normalised path
    QByteArray name;    // the file's name in it
    QString real;       // the folder as the kernel names it
    bool judged = true; // false: no /proc, the path is to be judged the long way
    bool owned = true;  // false: the descriptor is a series' (NxOpenSeries)
    FolderOfFile() = default;
    FolderOfFile(FolderOfFile const&) = delete;
    FolderOfFile& operator=(FolderOfFile const&) = delete;
    ~FolderOfFile()
    {
        // This closes the folder on the early returns of the opens. Once a series has taken the
        // descriptor over, owned is false, as closing it here would leave the series with a dead
        // number.
        if (fd >= 0 && owned)
            ::close(fd);
    }
};

NxOpenSeries::NxOpenSeries() = default;

NxOpenSeries::~NxOpenSeries()
{
    forgetFolder();
}

void NxOpenSeries::forget()
{
    forgetFolder();
    m_writable.fill(false);
    m_inserted.fill(false);
}

// The parent descriptor was reached from the held folder and goes with it. Both are reset to -1,
// so a second call, such as the destructor's, closes nothing twice.
void NxOpenSeries::forgetFolder()
{
    if (m_parentFd >= 0)
        ::close(m_parentFd);
    m_parentFd = -1;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
    m_folder.clear();
    m_folderReal.clear();
}

// A counter raised by setMountDir, mountDevice, unmountDevice and formatDevice. A series stores
// the value it last saw; a difference makes it forget what it learnt, whichever device changed.
std::atomic<uint64_t>& NxFileSystem::mediaState()
{
    static std::atomic<uint64_t> state{0};
    return state;
}

NxFileSystem::NxFileSystem() = default;
NxFileSystem::~NxFileSystem() = default;

std::array<NxFileDevice, STORAGE_DEVICE_COUNT>& NxFileSystem::getNxFileDevice()
{
    static std::array<NxFileDevice, STORAGE_DEVICE_COUNT> tpo_c_deviceInfos;
    return tpo_c_deviceInfos;
}

bool NxFileSystem::validDevice(e_storagedevice device)
{
    return device >= 0 && device < STORAGE_DEVICE_COUNT;
}

// Long folder walks call this at intervals. A probe that is set takes the place of the real feed.
void NxFileSystem::feedWatchdog()
{
    if (walkProbe())
        walkProbe()();
    else
        Nx::NxWatchdogFeed::feed();
}

void NxFileSystem::setWalkProbe(std::function<void()> probe)
{
    walkProbe() = std::move(probe);
}

void NxFileSystem::setOpenHook(std::function<void()> hook)
{
    openHook() = std::move(hook);
}

void NxFileSystem::setRoomHook(std::function<bool(e_storagedevice, int64_t)> hook, bool opens)
{
    // The flag is worked out before the move, which leaves hook in an unspecified state. An empty
    // hook clears the flag whatever opens says.
    roomHookOpens() = opens && hook;
    roomHook() = std::move(hook);
}

void NxFileSystem::setRenameHook(std::function<void(QString const&)> hook)
{
    renameHook() = std::move(hook);
}

ssize_t NxFileSystem::readData(int fd, void* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}
int NxFileSystem::closeFile(int fd)
{
    return NxFaccess::closeFile(fd);
}
int64_t NxFileSystem::lseekFile(int fd, int64_t offset, int whence)
{
    return ::lseek64(fd, offset, whence);
}

// The path is judged with its last link kept, because remove deletes the link and not what it
// points at. A refusal looks like a system failure: -1 with errno EACCES. The mount folder itself
// is refused too, since it does not lie under itself.
int NxFileSystem::remove(QString const& path)
{
    if (!isPathAllowed(path, true)) {
        errno = EACCES;
        return -1;
    }
    return ::remove(local(path).constData());
}
int NxFileSystem::unlink(QString const& path)
{
    if (!isPathAllowed(path, true)) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(local(path).constData());
}
int NxFileSystem::rmdir(QString const& path)
{
    if (!isPathAllowed(path, true)) {
        errno = EACCES;
        return -1;
    }
    return ::rmdir(local(path).constData());
}
int NxFileSystem::rename(QString const& from, QString const& to)
{
    if (!isPathAllowed(from, true) || !isPathAllowed(to, true)) {
        errno = EACCES;
        return -1;
    }
    if (renameHook())
        renameHook()(from);
    return ::rename(local(from).constData(), local(to).constData());
}
// Truncation follows a link, so here the link's target is judged, unlike in remove and rename.
int NxFileSystem::truncate(QString const& path, int64_t length)
{
    if (!isPathAllowed(path)) {
        errno = EACCES;
        return -1;
    }
    return ::truncate64(local(path).constData(), length);
}
DIR* NxFileSystem::openDir(QString const& path)
{
    return ::opendir(local(path).constData());
}
struct dirent* NxFileSystem::readDir(DIR* dir)
{
    return ::readdir(dir);
}
int NxFileSystem::closeDir(DIR* dir)
{
    return ::closedir(dir);
}
int NxFileSystem::stat(QString const& path, struct stat* buffer)
{
    return ::stat(local(path).constData(), buffer);
}
int NxFileSystem::syncFile(int fd)
{
    return NxFaccess::syncFile(fd);
}
int NxFileSystem::syncSystem()
{
    return NxFaccess::syncSystem();
}

QString NxFileSystem::getMountDir(e_storagedevice device) const
{
    return mountDir(device);
}

QString NxFileSystem::mountDir(e_storagedevice device)
{
    if (!validDevice(device))
        return QString();
    auto& record = getNxFileDevice()[device];
    std::shared_lock<std::shared_mutex> lock(record.mounting);
    return record.mountDir;
}

// Both names are copied under one lock so that they belong to the same mount. An empty real name
// beside a set folder means it could not be resolved at mount time; it is looked up again after
// the lock is released, and not stored.
void NxFileSystem::mountFolders(e_storagedevice device, QString* dir, QString* real)
{
    auto& record = getNxFileDevice()[device];
    {
        std::shared_lock<std::shared_mutex> lock(record.mounting);
        *dir = record.mountDir;
        *real = record.realMountDir;
    }
    if (real->isEmpty() && !dir->isEmpty())
        *real = realFolder(*dir);
}

// With a medium mounted at /media/sd, /x.dat becomes /media/sd/x.dat, and a path that already
// holds the mount folder stays as it is. The parts are joined without a separator, so a path
// within the medium has to begin with a slash. On an unmounted device the path comes back
// unchanged.
QString NxFileSystem::fullPath(e_storagedevice device, QString const& path) const
{
    const QString dir = mountDir(device);
    if (dir.isEmpty() || path.contains(dir))
        return path;
    // An instrument path ("/tmp/SD/...") of a medium mounted on its host folder.
    const QString host = NxPlatform::hostPath(path);
    if (host.contains(dir))
        return host;
    return dir + path;
}

// A ".." is refused before cleanPath can fold it away: with a link in front of it, the folded text
// and the kernel's walk may lead to different folders.
bool NxFileSystem::isPathAllowed(QString const& path, bool keepLastLink)
{
    if (path.isEmpty() || hasParentPart(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    return insideMedium(clean, resolved(clean, keepLastLink), false);
}

// Text and real place must belong to the same device. For a mount /tmp/SD whose real folder is
// /media/sd, /tmp/SD/a/x with real name /media/sd/a/x passes, but not if a is a link to /etc.
// orMediumFolder is for callers that pass the real name of the file's folder, which equals the
// mount folder for a file at the top of the medium.
bool NxFileSystem::insideMedium(QString const& clean, QString const& real, bool orMediumFolder)
{
    if (real.isEmpty())
        return false;
    for (int d = 0; d < STORAGE_DEVICE_COUNT; ++d) {
        QString dir, realDir;
        mountFolders(e_storagedevice(d), &dir, &realDir);
        if (dir.isEmpty() || !under(clean, QDir::cleanPath(dir)))
            continue;
        // Folders (and links) inside the medium must not lead out of it.
        if (!realDir.isEmpty() && ((orMediumFolder && real == realDir) || under(real, realDir)))
            return true;
    }
    return false;
}

// Opens the folder first and judges the name the kernel gives for that descriptor, so what was
// judged is what later calls use. /tmp/SD/a/x.dat splits into /tmp/SD/a and x.dat; a relative path
// or the bare root is refused. If folder->judged is false as well, /proc gave no name and the
// caller has to fall back on isPathAllowed.
bool NxFileSystem::allowedFolderOf(QString const& path, FolderOfFile* folder)
{
    if (path.isEmpty() || hasParentPart(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (!clean.startsWith(QLatin1Char('/')) || slash == clean.size() - 1)
        return false;
    folder->dir = slash == 0 ? QStringLiteral("/") : clean.left(slash);
    folder->name = local(clean.mid(slash + 1));
    folder->fd = ::open(local(folder->dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder->fd < 0)
        return false;
    folder->real = heldFolder(folder->fd, &folder->judged);
    return insideMedium(clean, folder->real, true);
}

// Answers from the series when path lies directly in the folder it holds; a file in a subfolder
// does not match. dir and real stay empty, which suffices because a held folder is not stored
// again. The descriptor is only lent, hence owned is false.
bool NxFileSystem::heldBy(NxOpenSeries const& series, QString const& path, FolderOfFile* folder)
{
    if (series.m_folderFd < 0 || path.isEmpty() || hasParentPart(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == clean.size() - 1 || clean.left(slash) != series.m_folder)
        return false;
    // Still where it was judged: a folder moved or removed since is judged afresh.
    bool ok = false;
    if (heldFolder(series.m_folderFd, &ok) != series.m_folderReal || !ok)
        return false;
    folder->name = local(clean.mid(slash + 1));
    folder->fd = series.m_folderFd;
    folder->owned = false;
    return true;
}

// Spares a walk through neighbouring folders the full path. If the series holds /m/c/1, a file
// /m/c/2/x is reached by opening ".." from the held folder and then 2 in it. The parent descriptor
// stays in the series for the next neighbour.
bool NxFileSystem::siblingOf(NxOpenSeries& series, QString const& path, FolderOfFile* folder)
{
    if (series.m_folderFd < 0 || path.isEmpty() || hasParentPart(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == clean.size() - 1)
        return false;
    const QString dir = clean.left(slash);
    const int up = dir.lastIndexOf(QLatin1Char('/'));
    const int realUp = series.m_folderReal.lastIndexOf(QLatin1Char('/'));
    if (up <= 0 || realUp <= 0 || series.m_folder.lastIndexOf(QLatin1Char('/')) != up ||
        dir.leftRef(up) != series.m_folder.leftRef(up) || dir == series.m_folder)
        return false;
    if (series.m_parentFd < 0)
        series.m_parentFd = ::openat(series.m_folderFd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (series.m_parentFd < 0)
        return false;
    const int fd = ::openat(series.m_parentFd, local(dir.mid(up + 1)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Where the path led when the held folder was judged: a parent moved since, or a link
    // in the folder's place, has the path judged the long way.
    bool ok = false;
    const QString real = heldFolder(fd, &ok);
    // If the held folder's real name is /r/c/1, the kernel must name folder 2 as /r/c/2, and that
    // must still lie inside the medium.
    if (!ok || real != series.m_folderReal.left(realUp + 1) + dir.mid(up + 1) || !insideMedium(clean, real, true)) {
        ::close(fd);
        return false;
    }
    folder->fd = fd;
    folder->owned = true;
    folder->dir = dir;
    folder->name = local(clean.mid(slash + 1));
    folder->real = real;
    folder->judged = true;
    return true;
}

// Opens for reading, with error telling an absent medium, an unmounted one and a refused path or
// failed open apart. Without a series the checks are made for this one file; with a series the
// folder and the device answer are remembered for the next call.
int NxFileSystem::openFileRead(e_storagedevice device, QString const& path, NxFileSystemERROR& error,
                               NxOpenSeries* series)
{
    error = FS_NO_ERROR;
    if (!validDevice(device)) {
        error = FS_DEVICE_ABSENT;
        return -1;
    }
    const QString full = fullPath(device, path);
    if (!series) {
        const bool allowed = isPathAllowed(full);
        auto& record = getNxFileDevice()[device];
        std::shared_lock<std::shared_mutex> guard(record.mounting);
        if (!isDeviceInserted(device)) {
            error = FS_DEVICE_ABSENT;
            return -1;
        }
        if (!record.mounted) {
            error = FS_NOT_MOUNTED;
            return -1;
        }
        if (!allowed) {
            NX_WARN(fileSystemLogger, "refused path {}", full);
            error = FS_OPEN_FAILED;
            return -1;
        }
        const int fd = NxFaccess::openFile(local(full).toStdString(), OPEN_READONLY);
        if (fd < 0)
            error = FS_OPEN_FAILED;
        return fd;
    }
    // In a series, as the opens for writing: the folder judged once, the file opened in it.
    if (series->m_media != mediaState()) {
        series->forget();
        series->m_media = mediaState();
    }
    FolderOfFile folder;
    const bool held = heldBy(*series, full, &folder);
    // The capture folders of a campaign, one after the other: each judged from their parent.
    const bool sibling = !held && siblingOf(*series, full, &folder);
    // A missing /proc also lets the call go on here, because isPathAllowed then judges the path
    // further down, before it is opened.
    const bool allowed = held || sibling || allowedFolderOf(full, &folder) || !folder.judged;
    auto& record = getNxFileDevice()[device];
    std::shared_lock<std::shared_mutex> guard(record.mounting);
    // Compared with the shared guard held: the mounting calls raise the counter while holding the
    // guard alone, so for this device the answer stands until the guard is released.
    const bool current = series->m_media == mediaState();
    // The medium changed between the judgement and the guard, so the held folder may belong to the
    // previous one. The nested call sees the new counter, forgets the series and judges from the
    // start; the guard is released first because that call takes it itself.
    if (held && !current) {
        guard.unlock();
        return openFileRead(device, path, error, series);
    }
    const auto d = size_t(device);
    const bool inserted = current && (series->m_inserted[d] || series->m_writable[d]);
    if (!inserted && !isDeviceInserted(device)) {
        error = FS_DEVICE_ABSENT;
        return -1;
    }
    if (current)
        series->m_inserted[d] = true;
    if (!record.mounted) {
        error = FS_NOT_MOUNTED;
        return -1;
    }
    if (!allowed) {
        NX_WARN(fileSystemLogger, "refused path {}", full);
        error = FS_OPEN_FAILED;
        return -1;
    }
    int fd = -1;
    if (folder.judged)
        fd = ::openat(folder.fd, folder.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // This also covers a file that is simply missing. The nested call finds no held folder and so
    // cannot reach this branch, which limits the repeat to one. ELOOP is left out because it means
    // a link in the file's place.
    if (fd < 0 && held && errno != ELOOP) {
        // The folder held went (removed, or replaced): the path is judged afresh.
        series->forgetFolder();
        guard.unlock();
        return openFileRead(device, path, error, series);
    }
    // A link in the file's place is judged by where it leads, as is any path without /proc.
    if (!folder.judged || (fd < 0 && errno == ELOOP)) {
        if (!isPathAllowed(full)) {
            NX_WARN(fileSystemLogger, "refused path {}", full);
            error = FS_OPEN_FAILED;
            return -1;
        }
        fd = NxFaccess::openFile(local(full).toStdString(), OPEN_READONLY);
    }
    if (fd < 0) {
        error = FS_OPEN_FAILED;
        return -1;
    }
    if (current && !held && folder.judged && folder.fd >= 0 && !folder.real.isEmpty()) {
        // A sibling keeps the parent it was opened from.
        const int parent = sibling ? series->m_parentFd : -1;
        // forgetFolder would close the parent, so it is moved out of the series first and put back
        // afterwards.
        if (sibling)
            series->m_parentFd = -1;
        series->forgetFolder();
        series->m_parentFd = parent;
        series->m_folder = folder.dir;
        series->m_folderFd = folder.fd;
        series->m_folderReal = folder.real;
        // The series owns the descriptor from here on; otherwise the destructor of folder would
        // close it.
        folder.owned = false;
    }
    return fd;
}

int NxFileSystem::openFileWrite(e_storagedevice device, QString const& path, uint64_t size, bool allocate,
                                bool truncate, bool checkSpace, NxFileSystemERROR* error, mode_t mode,
                                NxOpenSeries* series)
{
    return openForWriting(device, path, size, allocate, truncate, checkSpace, error, mode, nullptr, series);
}

int NxFileSystem::openFileReplace(e_storagedevice device, QString const& path, uint64_t size, bool checkSpace,
                                  QString* temporary, NxFileSystemERROR* error)
{
    return openForWriting(device, path, size, false, false, checkSpace, error, FILE_MODE, temporary, nullptr);
}

// Serves both opens for writing. With temporary set, the bytes go to a new file beside the target,
// which keeps its content until the caller commits through NxAtomicFile; truncate and mode then
// have no effect, and openFileReplace passes no series.
int NxFileSystem::openForWriting(e_storagedevice device, QString const& path, uint64_t size, bool allocate,
                                 bool truncate, bool checkSpace, NxFileSystemERROR* error, mode_t mode,
                                 QString* temporary, NxOpenSeries* series)
{
    auto fail = [error](NxFileSystemERROR code) {
        if (error)
            *error = code;
        return -1;
    };
    if (error)
        *error = FS_NO_ERROR;
    if (!validDevice(device))
        return fail(FS_DEVICE_ABSENT);
    const QString full = fullPath(device, path);
    if (series && series->m_media != mediaState()) {
        series->forget();
        series->m_media = mediaState();
    }
    FolderOfFile folder;
    // The folder the series holds was judged moments ago, and no medium changed since.
    const bool held = series && !temporary && heldBy(*series, full, &folder);
    bool allowed = held;
    if (!held)
        allowed = temporary ? isPathAllowed(full) : allowedFolderOf(full, &folder) || !folder.judged;
    auto& record = getNxFileDevice()[device];
    // The mount state changes only under the guard held alone: the checks need no lock.
    std::shared_lock<std::shared_mutex> guard(record.mounting);
    // A medium that changed since the series learnt it is asked, and its folder judged, again.
    const bool current = series && series->m_media == mediaState();
    if (held && !current) {
        guard.unlock();
        return openForWriting(device, path, size, allocate, truncate, checkSpace, error, mode, temporary, series);
    }
    // Within a series the insertion and write-protection queries are made once per device and
    // media state; later files find the flag set.
    const bool writable = current && series->m_writable[size_t(device)];
    if (!writable && !isDeviceInserted(device))
        return fail(FS_DEVICE_ABSENT);
    if (!record.mounted)
        return fail(FS_NOT_MOUNTED);
    if (!writable) {
        if (isDeviceWriteProtected(device))
            return fail(FS_WRITE_PROTECTED);
        if (current)
            series->m_writable[size_t(device)] = true;
    }
    if (checkSpace) {
        // The file must leave something free: with 1000 bytes left, size 999 passes and 1000 does
        // not. Sizes from INT64_MAX up are refused first, as the cast would turn larger ones
        // negative.
        const int64_t free = freeLessReserved(device);
        if (size >= uint64_t(INT64_MAX) || free <= int64_t(size) ||
            (roomHookOpens() && roomHook() && !roomHook()(device, int64_t(size))))
            return fail(FS_NOT_ENOUGH_SPACE);
    }
    // The allocator takes 32-bit lengths: a larger request is refused, not cut.
    if (allocate && size >= (uint64_t(1) << 32))
        return fail(FS_NOT_ENOUGH_SPACE);
    if (!allowed) {
        NX_WARN(fileSystemLogger, "refused path {}", full);
        return fail(FS_OPEN_FAILED);
    }
    // Runs between the judgement and the open, the gap in which a folder could be swapped.
    if (openHook())
        openHook()();
    int fd = -1;
    if (temporary) {
        fd = NxAtomicFile::create(full, temporary);
    } else {
        // O_NOFOLLOW is added only for the open inside the judged folder. The mask 0775 takes
        // write permission from others: 0666 becomes 0664 before the umask applies.
        int flags = O_RDWR | O_CREAT | O_CLOEXEC;
        if (truncate)
            flags |= O_TRUNC;
        if (folder.judged)
            fd = ::openat(folder.fd, folder.name.constData(), flags | O_NOFOLLOW, mode & 0775);
        if (fd < 0 && held && errno != ELOOP) {
            // The folder held went (removed, or replaced): the path is judged afresh.
            series->forgetFolder();
            guard.unlock();
            return openForWriting(device, path, size, allocate, truncate, checkSpace, error, mode, temporary, series);
        }
        // A link in the file's place is judged by where it leads, as is any path without /proc.
        if (!folder.judged || (fd < 0 && errno == ELOOP)) {
            if (!isPathAllowed(full)) {
                NX_WARN(fileSystemLogger, "refused path {}", full);
                return fail(FS_OPEN_FAILED);
            }
            fd = ::open(local(full).constData(), flags, mode & 0775);
        }
    }
    if (fd < 0)
        return fail(FS_OPEN_FAILED);
    if (current && !held && folder.judged && folder.fd >= 0 && !folder.real.isEmpty()) {
        // The next files of this folder are opened in it without judging it again.
        series->forgetFolder();
        series->m_folder = folder.dir;
        series->m_folderFd = folder.fd;
        series->m_folderReal = folder.real;
        folder.owned = false;
    }
    if (allocate && NxFaccess::fileAllocate(fd, 0, size) != 0) {
        NxFaccess::closeFile(fd);
        return fail(FS_NOT_ENOUGH_SPACE);
    }
    return fd;
}

// A short write is continued from where it stopped. A length of 0 or less writes nothing and
// returns true, so callers must reject negative lengths themselves.
bool NxFileSystem::writeAll(int fd, char const* data, int length)
{
    int done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

// Writes the whole block or fails. reserved says the bytes were set aside with setOffset or
// addOffset, so free space is not asked and the reservation shrinks instead; spaceChecked says the
// caller has already compared. After a failure part of the block may be in the file, and the
// reservation is unchanged.
int NxFileSystem::writeData(e_storagedevice device, int fd, void const* data, int length, bool reserved,
                            NxFileSystemERROR* error, bool spaceChecked)
{
    if (error)
        *error = FS_NO_ERROR;
    if (!validDevice(device)) {
        if (error)
            *error = FS_DEVICE_ABSENT;
        return -1;
    }
    if (!reserved && !spaceChecked && uint64_t(int64_t(length)) >= uint64_t(getFreeSpace(device))) {
        if (error)
            *error = FS_NOT_ENOUGH_SPACE;
        return -1;
    }
    if (roomHook() && !roomHook()(device, length)) {
        if (error)
            *error = FS_NOT_ENOUGH_SPACE;
        errno = ENOSPC;
        return -1;
    }
    if (length < 0 || !writeAll(fd, static_cast<char const*>(data), length)) {
        // A full medium is told from a failing one.
        if (error)
            *error = errno == ENOSPC || errno == EDQUOT ? FS_NOT_ENOUGH_SPACE : FS_WRITE_FAILED;
        return -1;
    }
    if (reserved) {
        auto& record = getNxFileDevice()[device];
        std::lock_guard<std::mutex> lock(record.mutex);
        // Written bytes no longer need setting aside: with 1000 reserved, a block of 300 leaves
        // 700, and one of 1200 leaves 0 rather than a negative value.
        record.reserved = length < record.reserved ? record.reserved - length : 0;
    }
    return length;
}

// Keeps the last maxSize / 2 bytes: the tail goes to a fresh temporary beside the file,
// which replaces it in one step (NxAtomicFile), keeping its mode.
bool NxFileSystem::rotate(QString const& full, int maxSize)
{
    // For maxSize 1000 this is 500: a file of 900 bytes is read from offset 400, one of 300 is
    // copied whole. The cut goes by bytes, so the first line kept may be incomplete.
    const qint64 keep = maxSize / 2;
    QFile source(full);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = source.size();
    if (size > keep && !source.seek(size - keep))
        return false;
    QString temporary;
    const int out = NxAtomicFile::create(full, &temporary);
    if (out < 0)
        return false;
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(65536);
        // An empty chunk before the end means a read error; without this test the loop would not
        // end.
        ok = !chunk.isEmpty() && writeAll(out, chunk.constData(), chunk.size());
    }
    if (!ok) {
        NxAtomicFile::discard(out, temporary);
        return false;
    }
    return NxAtomicFile::commit(out, temporary, full, NxAtomicFile::KEEP_MODE);
}

// Appends a block, dropping older bytes first when it would take the file past maxSize. Rotation
// closes *fd and stores another descriptor there, so a caller must not keep a copy of the old one.
// Reserved writes are passed on and do not rotate.
int NxFileSystem::writeDataRotate(e_storagedevice device, int* fd, void const* data, int length, bool reserved,
                                  QString const& path, int maxSize, NxFileSystemERROR* error)
{
    if (reserved)
        return writeData(device, *fd, data, length, true, error);
    if (error)
        *error = FS_NO_ERROR;
    auto fail = [error](NxFileSystemERROR code) {
        if (error)
            *error = code;
        return -1;
    };
    if (!validDevice(device))
        return fail(FS_DEVICE_ABSENT);
    if (uint64_t(int64_t(length)) >= uint64_t(getFreeSpace(device)))
        return fail(FS_NOT_ENOUGH_SPACE);
    if (length < 0)
        return fail(FS_WRITE_FAILED);
    const QString full = fullPath(device, path);
    struct stat st {};
    const int64_t current = ::stat(local(full).constData(), &st) == 0 ? int64_t(st.st_size) : 0;
    // With maxSize 1000 and a file of 900, a block of 100 still fits. A block of 200 does not: the
    // file is cut to its last 500 bytes and ends at 700.
    if (int64_t(length) + current <= int64_t(maxSize))
        return writeAll(*fd, static_cast<char const*>(data), length) ? length : fail(FS_WRITE_FAILED);

    // The rename puts a different file under the name; the old descriptor would go on writing to
    // the replaced one.
    NxFaccess::closeFile(*fd);
    *fd = -1;
    if (!isPathAllowed(full) || !rotate(full, maxSize)) {
        NX_WARN(fileSystemLogger, "rotation of {} failed", full);
        *fd = NxFaccess::openFile(local(full).toStdString(), OPEN_READWRITE);
        if (*fd >= 0)
            ::lseek64(*fd, 0, SEEK_END);
        return fail(FS_WRITE_FAILED);
    }
    *fd = NxFaccess::openFile(local(full).toStdString(), OPEN_READWRITE);
    if (*fd < 0)
        return fail(FS_WRITE_FAILED);
    if (::lseek64(*fd, 0, SEEK_END) < 0 || !writeAll(*fd, static_cast<char const*>(data), length))
        return fail(FS_WRITE_FAILED);
    return length;
}

// -1 stands for an unknown amount; the callers below turn it into 0 or a refusal, so an unreadable
// medium counts as full.
int64_t NxFileSystem::getFreeSpaceFaccess(QString const& path)
{
    int status = 0;
    const int64_t free = NxFaccess::getFreeSpace(local(path).toStdString(), &status);
    return status == 0 ? free : -1;
}

int64_t NxFileSystem::getTotalFreeSpace(e_storagedevice device)
{
    if (!validDevice(device))
        return 0;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    const int64_t free = getFreeSpaceFaccess(record.mountDir);
    return free < 0 ? 0 : free;
}

// For callers that already hold record.mutex, which one thread must not take twice.
int64_t NxFileSystem::getFreeSpaceWithoutMutex(e_storagedevice device)
{
    return validDevice(device) ? freeLessReserved(device, false) : 0;
}

// mountDir is read without locking, so the caller must hold the mounting guard or record.mutex;
// the mounting calls take both before changing it. A reservation larger than the free space gives
// 0.
int64_t NxFileSystem::freeLessReserved(e_storagedevice device, bool lockReservation)
{
    auto& record = getNxFileDevice()[device];
    if (record.mountDir.isEmpty())
        return 0;
    const int64_t free = getFreeSpaceFaccess(record.mountDir);
    if (free < 0)
        return 0;
    std::unique_lock<std::mutex> lock(record.mutex, std::defer_lock);
    if (lockReservation)
        lock.lock();
    const int64_t left = free - record.reserved;
    return left < 0 ? 0 : left;
}

int64_t NxFileSystem::getFreeSpace(e_storagedevice device)
{
    if (!validDevice(device))
        return 0;
    auto& record = getNxFileDevice()[device];
    std::shared_lock<std::shared_mutex> guard(record.mounting);
    return freeLessReserved(device);
}

int64_t NxFileSystem::getOffset(e_storagedevice device)
{
    if (!validDevice(device))
        return 0;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    return record.reserved;
}

void NxFileSystem::resetOffset(e_storagedevice device)
{
    if (!validDevice(device))
        return;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    record.reserved = 0;
}

// A negative amount would make the reservation negative: refused.
bool NxFileSystem::setOffset(e_storagedevice device, int64_t n)
{
    if (!validDevice(device) || n < 0)
        return false;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    // The new amount replaces the old, so it is compared with the plain free space. An unknown
    // amount of -1 refuses even 0.
    if (record.mountDir.isEmpty() || n >= getFreeSpaceFaccess(record.mountDir))
        return false;
    record.reserved = n;
    return true;
}

bool NxFileSystem::addOffset(e_storagedevice device, int64_t n)
{
    if (!validDevice(device) || n < 0)
        return false;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    // Here the amount comes on top: with 1000 free and 400 reserved, 599 more is accepted and 600
    // is not. Test and addition share one lock, so two callers cannot both claim the same bytes.
    if (n >= freeLessReserved(device, false))
        return false;
    record.reserved += n;
    return true;
}

bool NxFileSystem::subOffset(e_storagedevice device, int64_t n)
{
    if (!validDevice(device) || n < 0)
        return false;
    auto& record = getNxFileDevice()[device];
    std::lock_guard<std::mutex> lock(record.mutex);
    // Giving back more than is reserved changes nothing, unlike writeData, which stops at 0.
    if (record.reserved < n)
        return false;
    record.reserved -= n;
    return true;
}

int NxFileSystem::getDevice(QString const& path) const
{
    for (int d = 0; d < STORAGE_DEVICE_COUNT; ++d) {
        const QString dir = mountDir(e_storagedevice(d));
        if (!dir.isEmpty() && path.contains(dir))
            return d;
    }
    return -1;
}

int NxFileSystem::mkdir(QString const& path, mode_t mode)
{
    // Made in the folder judged, which is walked once; a folder that is there already,
    // wherever it is, is no failure.
    FolderOfFile folder;
    const bool allowed = allowedFolderOf(path, &folder);
    if (allowed) {
        if (::mkdirat(folder.fd, folder.name.constData(), mode & 0775) == 0)
            return 0;
        if (errno != EEXIST)
            return -1;
    }
    if (QFileInfo(path).isDir())
        return 0;
    // The name is taken by something that is not a folder.
    if (allowed) {
        errno = EEXIST;
        return -1;
    }
    if (!folder.judged && isPathAllowed(path, true)) // no /proc: the long way
        return ::mkdir(local(path).constData(), mode & 0775);
    errno = EACCES;
    return -1;
}

// Builds the path from the root one part at a time: for /m/a/b it visits /m, /m/a and /m/a/b.
// Existing folders are passed over unjudged, because those above a medium would be refused. The
// first failure ends it and leaves the folders made so far.
int NxFileSystem::mkdir_r(QString const& path, mode_t mode)
{
    if (hasParentPart(path)) {
        errno = EACCES;
        return -1;
    }
    QString prefix;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString const& part : parts) {
        prefix += QLatin1Char('/') + part;
        if (QFileInfo(prefix).isDir())
            continue;
        // Only what lies inside a medium is created.
        if (!isPathAllowed(prefix, true)) {
            errno = EACCES;
            return -1;
        }
        const int rc = ::mkdir(prefix.toUtf8().constData(), mode & 0775);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// Adds this folder's own entry, its files and then its subfolders to start, in whole clusters. The
// running total is handed down and returned, so nested calls go on counting from it. Skipping
// links also keeps the walk from circling.
int64_t NxFileSystem::directorySize(QString const& path, int64_t start)
{
    float total = float(start);
    struct stat st {};
    if (::stat(local(path).constData(), &st) == 0)
        total += float(roundUp(int64_t(st.st_size)));
    int64_t running = int64_t(total);
    std::this_thread::yield();
    const QDir dir(path);
    // A link on the card is outside input: its target is not the campaign's.
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    int count = 0;
    for (QFileInfo const& file : files) {
        total = float(running) + float(roundUp(file.size()));
        running = int64_t(total);
        if (++count % 100 == 0) {
            feedWatchdog();
            std::this_thread::yield();
        }
    }
    const QStringList subdirs = dir.entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (QString const& sub : subdirs)
        running = directorySize(path + QLatin1Char('/') + sub, running);
    feedWatchdog();
    return running;
}

namespace {
// A sweep goes no deeper than any folder the instrument makes.
constexpr int SWEEP_DEPTH = 32;

// Takes over folderFd: fdopendir gives it to the stream, which closedir closes, and on failure it
// is closed by hand. seen counts entries over the whole tree, so the watchdog is also fed when
// many small folders add up to 100.
int removeLeftTemporariesIn(int folderFd, QByteArray const& path, int depth, int* seen)
{
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    // Subfolders are collected here and entered after the listing. The stream stays open meanwhile
    // because openat works from its descriptor; the depth limit thus also bounds how many are open
    // at once.
    QList<QByteArray> folders;
    while (const struct dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (++*seen % 100 == 0)
            NxFileSystem::feedWatchdog();
        unsigned char type = entry->d_type;
        // Some file systems do not fill in the type, so it is asked for without following links.
        // What is neither folder nor plain file becomes DT_LNK, which no branch below acts on.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR)
            folders.append(name);
        else if (type == DT_REG && NxAtomicFile::isTemporaryName(name) &&
                 NxAtomicFile::removeLeftTemporary(path + '/' + name))
            ++removed;
    }
    if (depth < SWEEP_DEPTH) {
        for (QByteArray const& folder : folders) {
            const int fd = ::openat(::dirfd(dir), folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0)
                removed += removeLeftTemporariesIn(fd, path + '/' + folder, depth + 1, seen);
        }
    }
    ::closedir(dir);
    return removed;
}
} // namespace

// Returns the number removed; 0 can also mean that root is missing, is no folder or is a link.
int NxFileSystem::removeLeftTemporaries(QString const& root)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(root));
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int seen = 0;
    const int removed = removeLeftTemporariesIn(fd, path, 0, &seen);
    feedWatchdog();
    return removed;
}

// Copies into destination: a file under its own name, a folder by its content. running is tested
// between files, so a stop takes effect after the file in hand and leaves what was copied. A null
// running counts as stopped, and the first failure ends the whole copy.
bool NxFileSystem::copyFoldersAndFiles(QString const& source, QString const& destination,
                                       std::atomic_bool const* running)
{
    if (!running || !running->load())
        return false;
    const QFileInfo from(source);
    if (!from.exists() || hasParentPart(source))
        return false;
    if (!QFileInfo(destination).exists() && mkdir_r(destination, DIR_MODE) != 0)
        return false;
    // mkdir_r judges only the folders it has to make, so a destination that already exists is
    // judged here.
    if (!isPathAllowed(destination))
        return false;
    // Links are skipped: a campaign holds plain files, a link would copy what it points at.
    if (from.isSymLink())
        return true;
    if (from.isFile())
        return copyOneFileExclusive(source, destination + QLatin1Char('/') + from.fileName());
    if (!from.isDir())
        return true;
    const QDir dir(source);
    for (QString const& file :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted)) {
        if (!running->load())
            return false;
        if (!copyOneFileExclusive(source + QLatin1Char('/') + file, destination + QLatin1Char('/') + file))
            return false;
    }
    for (QString const& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDir::Unsorted)) {
        if (!copyFoldersAndFiles(source + QLatin1Char('/') + sub, destination + QLatin1Char('/') + sub, running))
            return false;
    }
    return true;
}

// Records a folder as the mounted medium without mounting anything. The guard is taken before the
// mutex, as in the mounting calls below; the previous reservation is dropped.
void NxFileSystem::setMountDir(e_storagedevice device, QString const& dir)
{
    if (!validDevice(device))
        return;
    auto& record = getNxFileDevice()[device];
    std::unique_lock<std::shared_mutex> guard(record.mounting);
    std::lock_guard<std::mutex> lock(record.mutex);
    record.mountDir = dir;
    record.realMountDir = realFolder(dir);
    record.mounted = true;
    record.reserved = 0;
    ++mediaState();
}

// The guard held alone waits for opens in progress and holds back new ones. The real name is
// looked up after the mount, when the folder leads to the medium. A failure leaves the record and
// the counter as they were.
int NxFileSystem::mountDevice(e_storagedevice device, QString const& dir, e_opentype type)
{
    if (!validDevice(device))
        return -1;
    auto& record = getNxFileDevice()[device];
    std::unique_lock<std::shared_mutex> guard(record.mounting);
    std::lock_guard<std::mutex> lock(record.mutex);
    NxFaccess access;
    const int rc = access.mountDevice(device, local(dir).toStdString(), type);
    if (rc == 0) {
        record.mountDir = dir;
        record.realMountDir = realFolder(dir);
        record.mounted = true;
        record.reserved = 0;
        ++mediaState();
    }
    return rc;
}

int NxFileSystem::unmountDevice(e_storagedevice device)
{
    if (!validDevice(device))
        return -1;
    auto& record = getNxFileDevice()[device];
    std::unique_lock<std::shared_mutex> guard(record.mounting);
    std::lock_guard<std::mutex> lock(record.mutex);
    // The record is cleared only after success; a medium that could not be unmounted stays usable
    // under its folder.
    const int rc = NxFaccess::unmountDevice(device);
    if (rc != 0)
        return rc;
    record.mountDir.clear();
    record.realMountDir.clear();
    record.mounted = false;
    record.reserved = 0;
    ++mediaState();
    return 0;
}

int NxFileSystem::formatDevice(e_storagedevice device)
{
    if (!validDevice(device))
        return -1;
    auto& record = getNxFileDevice()[device];
    std::unique_lock<std::shared_mutex> guard(record.mounting);
    std::lock_guard<std::mutex> lock(record.mutex);
    // A formatted medium counts as unmounted, so files open on it again only after mountDevice or
    // setMountDir.
    const int rc = NxFaccess::formatDevice(device);
    if (rc != 0)
        return rc;
    record.mountDir.clear();
    record.realMountDir.clear();
    record.mounted = false;
    record.reserved = 0;
    ++mediaState();
    return 0;
}

int NxFileSystem::enableDevice(e_storagedevice device, bool on)
{
    return NxFaccess::enableDevice(device, on);
}

// Gives back the first line of the output, cut to size - 1 characters and with its newline if it
// fits. The exit status is not looked at: 0 means a line was read.
int NxFileSystem::nxexec_return(char const* command, char* buffer, int size)
{
    if (!command || !buffer || size <= 0)
        return -1;
    FILE* stream = popen_wait(command, "r");
    if (!stream)
        return -1;
    const bool read = std::fgets(buffer, size, stream) != nullptr;
    // Drain the rest so the command is never blocked on a full pipe.
    char sink[256];
    while (std::fgets(sink, sizeof sink, stream)) {
    }
    pclose_wait(stream);
    return read ? 0 : -1;
}

FILE* popen_wait(char const* command, char const* mode)
{
    if (!command || !mode || (std::string(mode) != "r" && std::string(mode) != "w")) {
        errno = EINVAL;
        return nullptr;
    }
    const bool reading = mode[0] == 'r';
    auto& table = children();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return nullptr;
    const int parentEnd = reading ? fds[0] : fds[1];
    const int childEnd = reading ? fds[1] : fds[0];
    // The descriptor is the index into the table, so a number of 1024 or more is refused before a
    // child exists.
    if (parentEnd >= int(table.size())) {
        ::close(fds[0]);
        ::close(fds[1]);
        errno = EMFILE;
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return nullptr;
    }
    // dup2 leaves its copy without close-on-exec, so the standard stream survives the exec while
    // the pipe ends vanish with it. If the shell cannot start, _exit(127) ends the child without
    // flushing the parent's buffered output a second time.
    if (pid == 0) {
        ::dup2(childEnd, reading ? STDOUT_FILENO : STDIN_FILENO);
        // Closes the child's copies of other streams' pipe ends; one left open would keep an
        // earlier command from seeing the end of its input.
        for (size_t fd = 0; fd < table.size(); ++fd)
            if (table[fd] > 0)
                ::close(int(fd));
        ::execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(childEnd);
    FILE* stream = ::fdopen(parentEnd, mode);
    if (!stream) {
        ::close(parentEnd);
        // The child already runs, so it is reaped here; the caller gets no stream to do it with.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return nullptr;
    }
    table[size_t(parentEnd)] = pid;
    return stream;
}

int pclose_wait(FILE* stream)
{
    if (!stream)
        return -1;
    auto& table = children();
    // Descriptor and process number are read first, because the stream is gone after fclose.
    // Closing comes before waiting: a command reading its input may end only when the pipe is
    // closed, and waiting first could block for good.
    const int fd = ::fileno(stream);
    const pid_t pid = (fd >= 0 && fd < int(table.size())) ? table[size_t(fd)] : 0;
    std::fclose(stream);
    if (pid <= 0)
        return -1;
    table[size_t(fd)] = 0;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // This is the raw wait status: an exit code has to be taken out with WEXITSTATUS.
    return status;
}

} // namespace NxFileSystem
