#include "nxsimuevents.h"

#include "nxsimboard.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace NxSim {

namespace {

std::string ueventsFolder()
{
    return Board::instance().folder() + "/uevents";
}

bool ueventSocketAddress(const std::string& path, sockaddr_un& addr)
{
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::atomic<unsigned> g_ueventSocketCount{0};

} // namespace

int Uevents::open()
{
    const std::string dir = ueventsFolder();
    if (!makeDirs(dir))
        return -1;
    const std::string path =
        dir + "/" + std::to_string(::getpid()) + "-" + std::to_string(g_ueventSocketCount.fetch_add(1)) + ".sock";
    sockaddr_un addr;
    if (!ueventSocketAddress(path, addr))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    // A name of our pid left over is from an earlier process that had the same pid.
    ::unlink(path.c_str());
    if (::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    ::chmod(path.c_str(), 0600);
    return fd;
}

void Uevents::broadcast(const std::string& message)
{
    const std::string dir = ueventsFolder();
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> sockets;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".sock") == 0)
            sockets.push_back(dir + "/" + name);
    }
    ::closedir(d);
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    for (const std::string& path : sockets) {
        struct stat st {};
        sockaddr_un addr;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || !ueventSocketAddress(path, addr))
            continue;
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
        return std::string();
    }
    const std::string action = added ? "add" : "remove";
    static std::atomic<unsigned> seqnum{1000};
    std::string m = action + "@" + devpath;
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
