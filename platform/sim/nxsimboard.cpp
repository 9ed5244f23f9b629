#include "nxsimboard.h"

#include "nxhostpath.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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
    std::ifstream in(folder() + "/" + group + "/" + key);
    if (!in)
        return fallback;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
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
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool Board::setInt(const std::string& group, const std::string& key, long long value)
{
    return setValue(group, key, std::to_string(value));
}

bool Board::removeValue(const std::string& group, const std::string& key)
{
    return ::unlink((folder() + "/" + group + "/" + key).c_str()) == 0 || errno == ENOENT;
}

long long Board::increment(const std::string& group, const std::string& key)
{
    const long long v = int64Value(group, key, 0) + 1;
    setInt(group, key, v);
    return v;
}

int64_t Board::realtimeNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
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
