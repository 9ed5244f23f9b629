/*
 * Imitates the kernel's multicast of device events with a folder of datagram sockets, one socket
 * file per listener. A listener's open() binds its file in the current board's folder, and
 * broadcast() lists that folder and sends the bytes to each socket file found, so the folder
 * itself is the register of listeners. Both go through SocketFolder for an address that fits
 * sockaddr_un. partitionMessage() only builds the bytes; handing them to broadcast() is left to
 * the caller.
 */
#include "nxsimuevents.h"

#include "nxsimboard.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace NxSim {

namespace {

std::string ueventsFolder()
{
    return Board::instance().folder() + "/uevents";
}

// The addresses of the sockets of one folder, whatever the length of its path (a long instrument
// root): the path itself when it fits in an address, else the same file reached through a
// descriptor of the folder, "/proc/self/fd/<n>/<name>", open while the object lives.
class SocketFolder {
public:
    explicit SocketFolder(std::string path) : m_path(std::move(path)) {}
    ~SocketFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketFolder(const SocketFolder&) = delete;
    SocketFolder& operator=(const SocketFolder&) = delete;

    const std::string& path() const { return m_path; }

    bool address(const std::string& name, sockaddr_un& addr)
    {
        std::string path = m_path + "/" + name;
        // On Linux sun_path holds 108 bytes including the ending NUL: a path of 107 characters is
        // used directly, one of 108 takes the route through the descriptor.
        if (path.size() >= sizeof addr.sun_path) {
            // One descriptor serves every later name of the folder. The address built from it is
            // valid only while it is open, so the object must outlive the bind() or sendto() that
            // uses the address.
            if (m_fd < 0)
                m_fd = ::open(m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (m_fd < 0)
                return false;
            path = "/proc/self/fd/" + std::to_string(m_fd) + "/" + name;
            if (path.size() >= sizeof addr.sun_path) {
                errno = ENAMETOOLONG;
                return false;
            }
        }
        addr = sockaddr_un{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        return true;
    }

private:
    std::string m_path;
    int m_fd = -1;
};

std::atomic<unsigned> g_ueventSocketCount{0};

} // namespace

int Uevents::open()
{
    SocketFolder folder(ueventsFolder());
    if (!makeDirs(folder.path()))
        return -1;
    // The pid separates processes, the counter the sockets within one: process 1234 makes
    // "1234-0.sock", then "1234-1.sock".
    const std::string name =
        std::to_string(::getpid()) + "-" + std::to_string(g_ueventSocketCount.fetch_add(1)) + ".sock";
    const std::string path = folder.path() + "/" + name;
    sockaddr_un addr;
    if (!folder.address(name, addr))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    // A name of our pid left over is from an earlier process that had the same pid.
    ::unlink(path.c_str());
    // Credentials are switched on before the bind gives the socket its name, so no message can
    // arrive before they are passed.
    if (::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        // close() may change errno; the caller gets the error of the call that failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::chmod(path.c_str(), 0600);
    return fd;
}

void Uevents::broadcast(const std::string& message)
{
    SocketFolder folder(ueventsFolder());
    DIR* d = ::opendir(folder.path().c_str());
    if (!d)
        return;
    // The names are collected and the folder closed before anything is sent, so the unlink below
    // never alters a folder being read.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".sock") == 0)
            names.push_back(name);
    }
    ::closedir(d);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    for (const std::string& name : names) {
        const std::string path = folder.path() + "/" + name;
        struct stat st {};
        sockaddr_un addr;
        // lstat() does not follow links, so a symbolic link or a plain file named "*.sock" is
        // skipped.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || !folder.address(name, addr))
            continue;
        // A listener whose queue is full misses this message instead of holding up the others, and
        // keeps its file: only a refused connection removes it.
        if (::sendto(fd, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0 &&
            errno == ECONNREFUSED) // nobody listens there any more
            ::unlink(path.c_str());
    }
    ::close(fd);
}

std::string Uevents::partitionMessage(int device, bool added)
{
    std::string partition, devpath;
    if (device == 0) {
        partition = "mmcblk0p1";
        devpath = "/devices/platform/soc/ff704000.dwmmc0/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0/mmcblk0p1";
    } else if (device == 1) {
        partition = "sda1";
        devpath = "/devices/platform/soc/ffb40000.usb/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/sda/sda1";
    } else {
        // Any other device number gives an empty message.
        return std::string();
    }
    const std::string action = added ? "add" : "remove";
    // One sequence for both media and both actions, starting at SEQNUM=1000 in each process.
    static std::atomic<unsigned> seqnum{1000};
    std::string m = action + "@" + devpath;
    // The NULs are pushed one by one because appending a C string would stop at its NUL.
    m.push_back('\0');
    for (const std::string& line :
         {"ACTION=" + action, "DEVPATH=" + devpath, std::string("SUBSYSTEM=block"), "DEVNAME=" + partition,
          std::string("DEVTYPE=partition"), std::string("PARTN=1"), "SEQNUM=" + std::to_string(seqnum.fetch_add(1))}) {
        m += line;
        m.push_back('\0');
    }
    return m;
}

} // namespace NxSim
