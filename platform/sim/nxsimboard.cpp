#include "nxsimboard.h"

#include "nxhostpath.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace NxSim {

bool makeDirs(const std::string& path)
{
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        const size_t next = path.find('/', pos);
        const std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (next == 0)
            partial = "/";
        else if (!part.empty()) {
            partial += part;
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
            partial += "/";
        }
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return true;
}

bool parseInt(const std::string& text, long long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || !end || *end != '\0')
        return false;
    out = v;
    return true;
}

bool parseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

namespace {

std::atomic<uint64_t> s_changes{0};

std::optional<std::string> readValueFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// At least a second after b.
bool settled(const timespec& a, const timespec& b)
{
    return a.tv_sec - b.tv_sec > 1 || (a.tv_sec - b.tv_sec == 1 && a.tv_nsec >= b.tv_nsec);
}

bool same(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Values are read far more often than they change: the free space of a card is asked
// after every chunk the storage thread writes. A group's values are kept while its folder
// stays as it was, since every change renames or unlinks in it and so sets the folder's
// modification time. That time is as coarse as the file system keeps it (a second at
// worst), so a folder changed less than a second ago could change again unseen: its
// values are read afresh until then.
class GroupCache {
public:
    // The values of keys of one folder, as they stood at one look at it.
    std::vector<std::optional<std::string>> values(const std::string& dir, std::initializer_list<const char*> keys)
    {
        std::vector<std::optional<std::string>> out(keys.size());
        timespec now{};
        Board::hostClock(CLOCK_REALTIME_COARSE, &now); // before the stat, see above; file times are the host's
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0)
            return out; // a folder made again later has a later time
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_groups.size() > MAX_GROUPS)
            m_groups.clear(); // tests move the board from folder to folder
        Group& g = m_groups[dir];
        if (g.dev != st.st_dev || g.ino != st.st_ino || !same(g.mtime, st.st_mtim))
            g = Group{st.st_dev, st.st_ino, st.st_mtim, {}};
        const bool keep = settled(now, g.mtime);
        if (!keep)
            g.values.clear();
        size_t i = 0;
        for (const char* key : keys) {
            if (!keep) {
                out[i++] = readValueFile(dir + "/" + key);
                continue;
            }
            auto it = g.values.find(key);
            if (it == g.values.end())
                it = g.values.emplace(key, readValueFile(dir + "/" + key)).first;
            out[i++] = it->second;
        }
        return out;
    }

    void forget(const std::string& dir)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_groups.erase(dir);
    }

private:
    static constexpr size_t MAX_GROUPS = 256;
    struct Group {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        std::unordered_map<std::string, std::optional<std::string>> values;
    };
    std::mutex m_mutex;
    std::unordered_map<std::string, Group> m_groups;
};

GroupCache& groupCache()
{
    // Read by every thread until the process ends, the bus library's among them, which
    // still runs after the static objects are destroyed: it is never destroyed.
    static GroupCache* cache = new GroupCache;
    return *cache;
}

} // namespace

Board& Board::instance()
{
    static Board board;
    return board;
}

std::string Board::folder() const
{
    if (const char* dir = std::getenv("NX_SIM_DIR"); dir && *dir)
        return dir;
    return NxPlatform::hostPath(std::string("/var/lib/nxsim"));
}

std::string Board::ensureFolder() const
{
    const std::string dir = folder();
    makeDirs(dir);
    return dir;
}

std::string Board::value(const std::string& group, const std::string& key, const std::string& fallback) const
{
    const std::optional<std::string> text = groupCache().values(folder() + "/" + group, {key.c_str()}).front();
    return text ? *text : fallback;
}

std::vector<std::string> Board::values(const std::string& group, std::initializer_list<const char*> keys) const
{
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (std::optional<std::string>& text : groupCache().values(folder() + "/" + group, keys))
        out.push_back(text ? std::move(*text) : std::string());
    return out;
}

int Board::intValue(const std::string& group, const std::string& key, int fallback) const
{
    long long v = 0;
    return parseInt(value(group, key), v) ? int(v) : fallback;
}

long long Board::int64Value(const std::string& group, const std::string& key, long long fallback) const
{
    long long v = 0;
    return parseInt(value(group, key), v) ? v : fallback;
}

double Board::doubleValue(const std::string& group, const std::string& key, double fallback) const
{
    double v = 0;
    return parseDouble(value(group, key), v) ? v : fallback;
}

bool Board::hasValue(const std::string& group, const std::string& key) const
{
    struct stat st;
    return ::stat((folder() + "/" + group + "/" + key).c_str(), &st) == 0;
}

bool Board::setValue(const std::string& group, const std::string& key, const std::string& value)
{
    const std::string dir = folder() + "/" + group;
    if (!makeDirs(dir))
        return false;
    const std::string target = dir + "/" + key;
    const std::string tmp = target + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string line = value + "\n";
    const bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    // The rename makes every reader see either the old or the new value, never half of one.
    const bool renamed = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!renamed)
        ::unlink(tmp.c_str());
    groupCache().forget(dir);
    s_changes.fetch_add(1, std::memory_order_release);
    return renamed;
}

bool Board::setInt(const std::string& group, const std::string& key, long long value)
{
    return setValue(group, key, std::to_string(value));
}

bool Board::removeValue(const std::string& group, const std::string& key)
{
    const std::string dir = folder() + "/" + group;
    const bool removed = ::unlink((dir + "/" + key).c_str()) == 0 || errno == ENOENT;
    groupCache().forget(dir);
    s_changes.fetch_add(1, std::memory_order_release);
    return removed;
}

long long Board::increment(const std::string& group, const std::string& key)
{
    const long long v = int64Value(group, key, 0) + 1;
    setInt(group, key, v);
    return v;
}

int Board::hostClock(clockid_t id, timespec* ts)
{
    // The C library's own function, next after this program's: the time library of the
    // simulated board puts the board's clock in its place.
    using ClockFn = int (*)(clockid_t, timespec*);
    static const ClockFn libc = reinterpret_cast<ClockFn>(::dlsym(RTLD_NEXT, "clock_gettime"));
    if (libc)
        return libc(id, ts);
    return int(::syscall(SYS_clock_gettime, id, ts));
}

uint64_t Board::changes()
{
    return s_changes.load(std::memory_order_acquire);
}

int64_t Board::realtimeNs()
{
    timespec ts{};
    hostClock(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

int64_t Board::boardTimeNs() const
{
    return realtimeNs() + int64Value("time", "clock_offset_ns", 0);
}

void Board::setBoardTimeNs(int64_t boardNs)
{
    setInt("time", "clock_offset_ns", boardNs - realtimeNs());
}

} // namespace NxSim
