#include "nxsimboard.h"

#include "nxhostpath.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace NxSim {

namespace {
void makeDirs(const std::string& path)
{
    std::string partial;
    std::stringstream ss(path);
    std::string part;
    if (!path.empty() && path.front() == '/')
        partial = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty())
            continue;
        partial += part + "/";
        ::mkdir(partial.c_str(), 0700);
    }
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
    const std::string text = value(group, key);
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 0);
    return (end && *end == '\0') ? int(v) : fallback;
}

bool Board::setValue(const std::string& group, const std::string& key, const std::string& value)
{
    const std::string dir = folder() + "/" + group;
    makeDirs(dir);
    const std::string target = dir + "/" + key;
    const std::string tmp = target + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const std::string line = value + "\n";
    const bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace NxSim
