#include "nxfaccess.h"

#include "nxhostpath.h"
#include "nxsimboard.h"
#include "nxsimuevents.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace NxSim {

namespace {
constexpr int DEVICES = 3;
const char* const NAMES[DEVICES] = {"sd", "usb", "emmc"};
const char* const MOUNTS[DEVICES] = {"/tmp/SD", "/tmp/USB", "/tmp/User_part"};
const int INSERTED_DEFAULT[DEVICES] = {1, 0, 1};

bool valid(int device)
{
    return device >= 0 && device < DEVICES;
}
std::string group(int device)
{
    return std::string("media_") + NAMES[device];
}
} // namespace

const char* Media::name(int device)
{
    return valid(device) ? NAMES[device] : "";
}

int Media::fromName(const std::string& name)
{
    for (int d = 0; d < DEVICES; ++d)
        if (name == NAMES[d])
            return d;
    return -1;
}

std::string Media::defaultMountPoint(int device)
{
    return valid(device) ? MOUNTS[device] : "";
}
std::string Media::folder(int device)
{
    return valid(device) ? NxPlatform::hostPath(std::string(MOUNTS[device])) : "";
}

namespace {
bool inserted(int d)
{
    return NxSim::board().intValue(group(d), "inserted", INSERTED_DEFAULT[d]) != 0;
}
bool mountedFlag(int d)
{
    return NxSim::board().intValue(group(d), "mounted", INSERTED_DEFAULT[d]) != 0;
}
// A medium's state from one look at its values: the storage thread asks for the free space
// after every chunk it writes.
struct MediaState {
    bool present = false; // inserted and enabled
    bool mounted = false;
    int64_t freeLimit = -1; // a fixed free-space figure, or -1 for the folder's own
};
MediaState mediaState(int d)
{
    MediaState m;
    if (!valid(d))
        return m;
    const std::vector<std::string> v =
        NxSim::board().values(group(d), {"inserted", "enabled", "mounted", "free_limit"});
    long long x = 0;
    auto flag = [&x](const std::string& text, int fallback) { return (parseInt(text, x) ? x : fallback) != 0; };
    m.present = flag(v[0], INSERTED_DEFAULT[d]) && flag(v[1], 1);
    m.mounted = m.present && flag(v[2], INSERTED_DEFAULT[d]);
    if (parseInt(v[3], x))
        m.freeLimit = x;
    return m;
}
bool present(int d)
{
    return mediaState(d).present;
}
bool mounted(int d)
{
    return mediaState(d).mounted;
}
std::string mountPoint(int d)
{
    return NxSim::board().value(group(d), "mount_point", MOUNTS[d]);
}
bool readOnly(int d)
{
    return NxSim::board().intValue(group(d), "read_only", 0) != 0;
}
bool writeProtected(int d)
{
    return NxSim::board().intValue(group(d), "write_protected", 0) != 0;
}

bool under(const std::string& path, const std::string& dir)
{
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

// The device whose files or mount point hold a host path, or -1.
int deviceOf(const std::string& hostPath)
{
    for (int d = 0; d < DEVICES; ++d)
        if (under(hostPath, Media::folder(d)))
            return d;
    for (int d = 0; d < DEVICES; ++d)
        if (mountedFlag(d) && under(hostPath, NxPlatform::hostPath(mountPoint(d))))
            return d;
    return -1;
}

void dropLink(int d)
{
    if (NxSim::board().intValue(group(d), "linked", 0)) {
        const std::string link = NxPlatform::hostPath(mountPoint(d));
        struct stat st {};
        if (::lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(link.c_str());
        NxSim::board().setInt(group(d), "linked", 0);
    }
}

void unmount(int d)
{
    dropLink(d);
    NxSim::board().setInt(group(d), "mounted", 0);
    NxSim::board().setInt(group(d), "read_only", 0);
    NxSim::board().setValue(group(d), "mount_point", MOUNTS[d]);
}

// A mounted medium's root always exists; the folder standing for it is made again when
// something removed it. One stat in the usual case: this runs for every free-space query.
void keepFolder(int d)
{
    const std::string f = Media::folder(d);
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        makeDirs(f);
}

int64_t freeLimit(int d)
{
    return NxSim::board().int64Value(group(d), "free_limit", -1);
}

// Where a removed medium's files wait for its return, beside its folder on the same file
// system so that every move is a rename.
std::string awayFolder(int d)
{
    return NxPlatform::hostPath(std::string("/tmp/.nxsim-removed-") + NAMES[d]);
}
// Where the entries that gave their names up to the medium's go: one folder for each insertion
// or removal that sets something aside, the first free of "/tmp/.nxsim-set-aside-sd",
// "/tmp/.nxsim-set-aside-sd-2", ...; below it each entry keeps its path.
std::string asideBase(int d)
{
    return NxPlatform::hostPath(std::string("/tmp/.nxsim-set-aside-") + NAMES[d]);
}

// A rename that never replaces what holds the target name (EEXIST then).
int renameNoReplace(const fs::path& from, const fs::path& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // A file system without it: look first.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The moves of one insertion or removal: every entry of one folder into another by renames.
// An entry whose name is free there goes as it is; a folder whose name is a folder there is
// merged into it (and removed once empty); where another entry holds the name, that one is set
// aside first. Nothing is ever replaced. Every step is kept, so that a move that cannot finish
// is undone and leaves every entry where it was. The board's "fail_move" of the medium (n)
// makes the n-th rename of each move fail, for the tests of that path.
class MediumMove {
public:
    explicit MediumMove(int d) : m_asideBase(asideBase(d)), m_failAt(NxSim::board().intValue(group(d), "fail_move", 0))
    {
    }

    // `relative` is the path of `from` and `to` below the medium's root.
    bool merge(const fs::path& from, const fs::path& to, const fs::path& relative)
    {
        std::error_code ec;
        const fs::file_status st = fs::status(from, ec);
        if (!fs::exists(st))
            return true;
        if (!fs::is_directory(st))
            return fail(from.string() + " is not a folder");
        // Entries that arrive while it is emptied go too, within a few rounds.
        for (int round = 0; round < ROUNDS; ++round) {
            std::vector<fs::path> names;
            for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
                names.push_back(it->path().filename());
            if (ec)
                return fail("cannot read " + from.string() + ": " + ec.message());
            if (names.empty())
                return true;
            if (!makeDirs(to))
                return false;
            for (const fs::path& name : names)
                if (!place(from / name, to / name, relative / name))
                    return false;
        }
        return fail(from.string() + " keeps receiving new entries");
    }

    // Each missing folder of the path is made.
    bool makeDirs(const fs::path& path)
    {
        fs::path partial;
        for (const fs::path& part : path) {
            partial /= part;
            if (::mkdir(partial.c_str(), 0700) == 0) {
                m_steps.push_back({Step::MADE, partial, {}, 0});
                continue;
            }
            std::error_code ec;
            if (errno != EEXIST || !fs::is_directory(partial, ec))
                return fail("cannot make the folder " + partial.string() + ": " +
                            std::strerror(errno == EEXIST ? ENOTDIR : errno));
        }
        return true;
    }

    // An emptied folder removed; true when it is gone or was never there.
    bool removeDir(const fs::path& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return true;
        if (::rmdir(path.c_str()) != 0)
            return fail("cannot remove the emptied folder " + path.string() + ": " + std::strerror(errno));
        m_steps.push_back({Step::REMOVED, path, {}, mode_t(st.st_mode & 07777)});
        return true;
    }

    // Every step undone, the last first; what cannot be put back is named with where it is.
    void undo(std::vector<std::string>& notPutBack)
    {
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            switch (it->kind) {
            case Step::RENAMED:
                if (const int e = renameNoReplace(it->to, it->from))
                    notPutBack.push_back(it->from.string() + " (still at " + it->to.string() + ": " + std::strerror(e) +
                                         ")");
                break;
            case Step::MADE:
                ::rmdir(it->from.c_str()); // one the undoing left empty; kept if something came in
                break;
            case Step::REMOVED:
                ::mkdir(it->from.c_str(), it->mode);
                break;
            }
        }
        m_steps.clear();
        setAside.clear();
    }

    std::string failure;
    std::vector<std::string> setAside;

private:
    struct Step {
        enum Kind { RENAMED, MADE, REMOVED } kind;
        fs::path from;
        fs::path to;
        mode_t mode;
    };
    static constexpr int ROUNDS = 4;
    static constexpr int ATTEMPTS = 4;

    bool fail(std::string why)
    {
        if (failure.empty())
            failure = std::move(why);
        return false;
    }

    int rename(const fs::path& from, const fs::path& to)
    {
        if (m_failAt > 0 && ++m_renames == m_failAt)
            return EIO;
        const int e = renameNoReplace(from, to);
        if (e == 0)
            m_steps.push_back({Step::RENAMED, from, to, 0});
        return e;
    }

    bool place(const fs::path& entry, const fs::path& target, const fs::path& relative)
    {
        // A few attempts when a writer takes the name or adds to a folder meanwhile.
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            std::error_code ec;
            const fs::file_status there = fs::symlink_status(target, ec);
            if (!fs::exists(there)) {
                const int e = rename(entry, target);
                if (e == 0 || (e == ENOENT && !fs::exists(fs::symlink_status(entry, ec))))
                    return true; // moved, or gone meanwhile
                if (e != EEXIST)
                    return fail("cannot move " + entry.string() + " to " + target.string() + ": " + std::strerror(e));
                continue;
            }
            if (fs::is_directory(there) && fs::is_directory(fs::symlink_status(entry, ec))) {
                if (!merge(entry, target, relative))
                    return false;
                struct stat st {};
                if (::lstat(entry.c_str(), &st) != 0)
                    return true; // gone meanwhile
                if (::rmdir(entry.c_str()) == 0) {
                    m_steps.push_back({Step::REMOVED, entry, {}, mode_t(st.st_mode & 07777)});
                    return true;
                }
                if (errno != ENOTEMPTY && errno != EEXIST)
                    return fail("cannot remove the emptied folder " + entry.string() + ": " + std::strerror(errno));
                continue;
            }
            if (!park(target, relative))
                return false;
        }
        return fail(target.string() + " keeps changing");
    }

    // The entry holding a name moved to the set-aside folder of this move, at the same path.
    bool park(const fs::path& target, const fs::path& relative)
    {
        for (int n = 1; m_aside.empty(); ++n) {
            const fs::path candidate = m_asideBase + (n > 1 ? "-" + std::to_string(n) : std::string());
            std::error_code ec;
            if (fs::exists(fs::symlink_status(candidate, ec)))
                continue;
            if (!makeDirs(candidate.parent_path()))
                return false;
            if (::mkdir(candidate.c_str(), 0700) == 0) {
                m_steps.push_back({Step::MADE, candidate, {}, 0});
                m_aside = candidate;
            } else if (errno != EEXIST) {
                return fail("cannot make the folder " + candidate.string() + ": " + std::strerror(errno));
            }
        }
        const fs::path parked = m_aside / relative;
        if (!makeDirs(parked.parent_path()))
            return false;
        const int e = rename(target, parked);
        std::error_code ec;
        if (e == ENOENT && !fs::exists(fs::symlink_status(target, ec)))
            return true; // gone meanwhile: the name is free
        if (e != 0)
            return fail("cannot set " + target.string() + " aside as " + parked.string() + ": " + std::strerror(e));
        setAside.push_back(parked.string());
        return true;
    }

    const std::string m_asideBase;
    const int m_failAt;
    int m_renames = 0;
    fs::path m_aside;
    std::vector<Step> m_steps;
};

void mountAtUsualPoint(int d)
{
    NxSim::board().setValue(group(d), "mount_point", MOUNTS[d]);
    NxSim::board().setInt(group(d), "mounted", 1);
}
} // namespace

Media::Change Media::setInserted(int device, bool on)
{
    Change change;
    if (!valid(device))
        return change;
    if (inserted(device) == on) {
        // Out again it stays out; in again it is mounted where it usually is, unless it is.
        if (!on && mountedFlag(device))
            unmount(device);
        if (on) {
            makeDirs(folder(device));
            if (!mountedFlag(device))
                mountAtUsualPoint(device);
        }
        return change;
    }
    MediumMove move(device);
    bool moved = false;
    if (on) {
        // Its files come back beside what was made in the empty mount point meanwhile (the
        // remote screenshot makes its folder before it finds no card); where a name is taken
        // by that, the medium's entry has it and the other one is set aside.
        moved = move.makeDirs(folder(device)) && move.merge(awayFolder(device), folder(device), fs::path()) &&
                move.removeDir(awayFolder(device));
    } else {
        // A medium taken out leaves its mount point empty, as the kernel's unmount does; its
        // files wait aside for its return. Writers through the library are refused meanwhile.
        // Entries an earlier round left in the waiting folder give their names up to the
        // medium's.
        const bool wasMounted = mountedFlag(device);
        NxSim::board().setInt(group(device), "mounted", 0);
        moved = move.merge(folder(device), awayFolder(device), fs::path());
        if (!moved)
            NxSim::board().setInt(group(device), "mounted", wasMounted ? 1 : 0);
    }
    if (!moved) {
        change.failure = move.failure;
        move.undo(change.notPutBack);
        return change;
    }
    change.setAside = move.setAside;
    if (on) {
        NxSim::board().setInt(group(device), "inserted", 1);
        mountAtUsualPoint(device);
    } else {
        unmount(device);
        NxSim::board().setInt(group(device), "inserted", 0);
    }
    // The kernel announces a removable medium's partition once it is readable, and its
    // removal; the internal memory never comes and goes.
    if (device != STORAGE_EMMC)
        Uevents::broadcast(Uevents::partitionMessage(device, on));
    return change;
}

void Media::setWriteProtected(int device, bool on)
{
    if (valid(device))
        NxSim::board().setInt(group(device), "write_protected", on ? 1 : 0);
}

void Media::setFreeLimit(int device, int64_t bytes)
{
    if (!valid(device))
        return;
    if (bytes < 0)
        NxSim::board().removeValue(group(device), "free_limit");
    else
        NxSim::board().setInt(group(device), "free_limit", bytes);
}

} // namespace NxSim

using namespace NxSim;

NxFaccess::NxFaccess() = default;
NxFaccess::~NxFaccess() = default;

bool NxFaccess::isDeviceInserted(e_storagedevice device)
{
    return present(device);
}
bool NxFaccess::isDeviceWriteProtected(e_storagedevice device)
{
    return present(device) && writeProtected(device);
}
bool NxFaccess::isMounted(e_storagedevice device)
{
    return mounted(device);
}

int NxFaccess::enableDevice(e_storagedevice device, bool on)
{
    if (!valid(device))
        return -1;
    return NxSim::board().setInt(group(device), "enabled", on ? 1 : 0) ? 0 : -1;
}

int NxFaccess::getDeviceInfo(e_storagedevice device, devinfo* info)
{
    if (!info)
        return -1;
    *info = devinfo{};
    if (!present(device))
        return -1;
    uint64_t capacity = uint64_t(NxSim::board().int64Value(group(device), "capacity", 0));
    if (capacity == 0) {
        // The size of the file system holding the medium's folder.
        std::string probe = Media::folder(device);
        struct statvfs vfs {};
        while (!probe.empty() && ::statvfs(probe.c_str(), &vfs) != 0)
            probe = probe.substr(0, probe.find_last_of('/'));
        if (probe.empty() && ::statvfs("/", &vfs) != 0)
            return -1;
        capacity = uint64_t(vfs.f_blocks) * uint64_t(vfs.f_frsize);
    }
    info->capacity = capacity;
    info->partitions = uint32_t(NxSim::board().intValue(group(device), "partitions", 1));
    info->firstPartitionSize = info->partitions > 0 ? capacity : 0;
    return 0;
}

int NxFaccess::mountDevice(e_storagedevice device, std::string point, e_opentype type)
{
    if (!present(device))
        return -1;
    // A mount point is an absolute instrument path that stays inside the instrument root.
    if (point.empty() || point.front() != '/' || ("/" + point + "/").find("/../") != std::string::npos)
        return -3;
    if (mountedFlag(device) && mountPoint(device) != point)
        return -2;
    const std::string files = Media::folder(device);
    makeDirs(files);
    const std::string host = NxPlatform::hostPath(point);
    bool linked = NxSim::board().intValue(group(device), "linked", 0) != 0;
    if (host != files && !mountedFlag(device)) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(host, ec);
        if (!fs::exists(st) || (fs::is_directory(st) && fs::is_empty(host, ec))) {
            fs::remove(host, ec);
            makeDirs(host.substr(0, host.find_last_of('/')));
            if (::symlink(files.c_str(), host.c_str()) != 0)
                return -3;
            linked = true;
        } else if (!fs::is_directory(st) && !fs::is_symlink(st)) {
            return -3;
        }
    }
    NxSim::board().setValue(group(device), "mount_point", point);
    NxSim::board().setInt(group(device), "linked", linked ? 1 : 0);
    NxSim::board().setInt(group(device), "read_only", type == OPEN_READONLY ? 1 : 0);
    NxSim::board().setInt(group(device), "mounted", 1);
    return 0;
}

int NxFaccess::unmountDevice(e_storagedevice device)
{
    if (!valid(device) || !mountedFlag(device))
        return -1;
    unmount(device);
    return 0;
}

int NxFaccess::formatDevice(e_storagedevice device)
{
    if (!present(device))
        return -1;
    if (writeProtected(device))
        return -2;
    unmount(device);
    const std::string files = Media::folder(device);
    std::error_code ec;
    // Only the medium's own folder is emptied; links inside it are removed, not followed.
    for (fs::directory_iterator it(files, ec), end; !ec && it != end; it.increment(ec))
        fs::remove_all(it->path(), ec);
    return ec ? -3 : 0;
}

int NxFaccess::openFile(std::string path, e_opentype type)
{
    const std::string host = NxPlatform::hostPath(path);
    const int d = deviceOf(host);
    if (d >= 0) {
        if (!mounted(d)) {
            errno = ENOENT;
            return -1;
        }
        if (type != OPEN_READONLY && (writeProtected(d) || readOnly(d))) {
            errno = EROFS;
            return -1;
        }
        keepFolder(d);
    }
    if (type == OPEN_READONLY)
        return ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    return ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

int NxFaccess::closeFile(int fd)
{
    return ::close(fd);
}
int NxFaccess::syncFile(int fd)
{
    return ::fsync(fd);
}

int NxFaccess::syncSystem()
{
    // Only the file system of the instrument root, not the whole host.
    const std::string root = NxPlatform::hostPath(std::string("/"));
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int rc = ::syncfs(fd);
    ::close(fd);
    return rc;
}

int NxFaccess::fileAllocate(int fd, uint64_t offset, uint64_t length)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::error_code ec;
    const std::string path = fs::read_symlink(link, ec).string();
    if (ec)
        return -1;
    const int d = deviceOf(path);
    if (d >= 0 && freeLimit(d) >= 0 && length > uint64_t(freeLimit(d)))
        return -1;
    return ::posix_fallocate(fd, off_t(offset), off_t(length)) == 0 ? 0 : -1;
}

int64_t NxFaccess::getFreeSpace(std::string point, int* status)
{
    const std::string host = NxPlatform::hostPath(point);
    const int d = deviceOf(host);
    auto fail = [status] {
        if (status)
            *status = -1;
        return int64_t(-1);
    };
    int64_t limit = -1;
    if (d >= 0) {
        const MediaState m = mediaState(d);
        if (!m.mounted)
            return fail();
        limit = m.freeLimit;
        keepFolder(d);
    }
    if (limit >= 0) {
        if (status)
            *status = 0;
        return limit;
    }
    struct statvfs vfs {};
    if (::statvfs(host.c_str(), &vfs) != 0)
        return fail();
    if (status)
        *status = 0;
    return int64_t(uint64_t(vfs.f_bavail) * uint64_t(vfs.f_bsize));
}
