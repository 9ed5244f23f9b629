#include "nxframebuffer.h"

#include "nxhostpath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Creates the folders above a file, as "mkdir -p" of its directory.
void nxFrameBufferMakeParents(std::string const& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

} // namespace

NxFrameBuffer::NxFrameBuffer(std::string path)
    : m_path(path.empty() ? NxPlatform::hostPath(std::string(DEVICE)) : std::move(path))
{
}

bool NxFrameBuffer::read(void* pixels) const
{
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    auto* out = static_cast<char*>(pixels);
    while (done < SIZE) {
        const ssize_t n = ::read(fd, out + done, SIZE - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done == SIZE;
}

bool NxFrameBuffer::write(void const* pixels) const
{
    int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT) {
        nxFrameBufferMakeParents(m_path);
        fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return false;
    // In place, as the display driver's memory is: a reader never finds the file shorter.
    std::size_t done = 0;
    auto const* in = static_cast<char const*>(pixels);
    while (done < SIZE) {
        const ssize_t n = ::pwrite(fd, in + done, SIZE - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    const bool ok = ::close(fd) == 0 && done == SIZE;
    return ok;
}
