#include "nxsimevents.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace NxSim {

namespace {

// A connected pair whose reader sees urgent data: a UNIX socket pair where the kernel
// supports out-of-band data there, a loopback TCP pair otherwise.
bool makeUnixPair(int& reader, int& writer)
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return false;
    reader = sv[0];
    writer = sv[1];
    return true;
}

// Whether UNIX stream sockets carry urgent data here, probed once on a spare pair (a
// taken urgent byte can leave a trace that a later poll would report).
bool unixSupportsOob()
{
    int r, w;
    if (!makeUnixPair(r, w))
        return false;
    char c = 0;
    const bool ok =
        ::send(w, "p", 1, MSG_OOB | MSG_DONTWAIT | MSG_NOSIGNAL) == 1 && ::recv(r, &c, 1, MSG_OOB | MSG_DONTWAIT) == 1;
    ::close(r);
    ::close(w);
    return ok;
}

bool makeTcpPair(int& reader, int& writer)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int w = -1, r = -1;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listener, 1) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        w = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (w >= 0 && ::connect(w, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
            r = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    ::close(listener);
    if (r < 0) {
        if (w >= 0)
            ::close(w);
        return false;
    }
    reader = r;
    writer = w;
    return true;
}

struct Hub {
    std::string fifoPath;
    int fifo = -1;
    int reader[EVENT_COUNT];
    int writer[EVENT_COUNT];

    // An event is an urgent byte followed by one data byte, read inline, so a 2-byte read
    // after POLLPRI gets both and clears the mark. The two bytes need two sends: a reader
    // woken between them reads the first byte alone, which still acknowledges the event,
    // and the byte left behind is dropped so that it cannot shift the next event.
    void raise(int source)
    {
        // An event still unread is not doubled: the urgent mark of a stream socket
        // cannot be stacked, and the reader looks at the register state anyway.
        pollfd p{reader[source], POLLPRI, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & POLLPRI))
            return;
        dropLeftOver(source);
        ::send(writer[source], "1", 1, MSG_OOB | MSG_DONTWAIT | MSG_NOSIGNAL);
        ::send(writer[source], "\n", 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        dropLeftOver(source);
    }

    // Bytes without an urgent mark before them belong to an event already read: only
    // this thread sends, and readers read after POLLPRI only, so nobody else wants them.
    void dropLeftOver(int source)
    {
        for (;;) {
            pollfd p{reader[source], POLLIN | POLLPRI, 0};
            if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLPRI) || !(p.revents & POLLIN))
                return;
            char buf[16];
            if (::recv(reader[source], buf, sizeof buf, MSG_DONTWAIT) <= 0)
                return;
        }
    }

    void run()
    {
        for (;;) {
            pollfd p{fifo, POLLIN, 0};
            if (::poll(&p, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            unsigned char buf[64];
            const ssize_t n = ::read(fifo, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i)
                if (buf[i] < EVENT_COUNT)
                    raise(buf[i]);
        }
    }
};

std::mutex g_hubMutex;
std::map<std::string, Hub*>& hubs()
{
    static auto* m = new std::map<std::string, Hub*>; // the hubs and their threads live as long as the process
    return *m;
}

void removeFifos()
{
    for (const auto& entry : hubs())
        ::unlink(entry.second->fifoPath.c_str());
}

Hub* makeHub(const std::string& dir)
{
    const std::string eventsDir = dir + "/events";
    if (!makeDirs(eventsDir))
        return nullptr;
    auto* hub = new Hub;
    hub->fifoPath = eventsDir + "/" + std::to_string(::getpid()) + ".fifo";
    ::unlink(hub->fifoPath.c_str());
    if (::mkfifo(hub->fifoPath.c_str(), 0600) != 0) {
        delete hub;
        return nullptr;
    }
    // Opened for reading and writing so that it never reports end of file.
    hub->fifo = ::open(hub->fifoPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (hub->fifo < 0) {
        ::unlink(hub->fifoPath.c_str());
        delete hub;
        return nullptr;
    }
    static const bool unixOob = unixSupportsOob();
    for (int s = 0; s < EVENT_COUNT; ++s) {
        int r = -1, w = -1;
        const int inlineUrgent = 1;
        const bool made = unixOob ? makeUnixPair(r, w) : makeTcpPair(r, w);
        if (!made || ::setsockopt(r, SOL_SOCKET, SO_OOBINLINE, &inlineUrgent, sizeof inlineUrgent) != 0) {
            if (made) {
                ::close(r);
                ::close(w);
            }
            for (int k = 0; k < s; ++k) {
                ::close(hub->reader[k]);
                ::close(hub->writer[k]);
            }
            ::close(hub->fifo);
            ::unlink(hub->fifoPath.c_str());
            delete hub;
            return nullptr;
        }
        ::fcntl(r, F_SETFL, ::fcntl(r, F_GETFL) | O_NONBLOCK);
        hub->reader[s] = r;
        hub->writer[s] = w;
    }
    std::thread([hub] { hub->run(); }).detach();
    return hub;
}

} // namespace

int Events::handle(int source)
{
    if (source < 0 || source >= EVENT_COUNT)
        return -1;
    const std::string dir = Board::instance().folder();
    std::lock_guard<std::mutex> lock(g_hubMutex);
    auto& map = hubs();
    auto it = map.find(dir);
    if (it == map.end()) {
        Hub* hub = makeHub(dir);
        if (!hub)
            return -1;
        static const bool registered = [] { return std::atexit(removeFifos) == 0; }();
        (void)registered;
        it = map.emplace(dir, hub).first;
    }
    return it->second->reader[source];
}

void Events::signal(int source)
{
    if (source < 0 || source >= EVENT_COUNT)
        return;
    const std::string eventsDir = Board::instance().folder() + "/events";
    DIR* d = ::opendir(eventsDir.c_str());
    if (!d)
        return;
    std::vector<std::string> fifos;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".fifo") == 0)
            fifos.push_back(eventsDir + "/" + name);
    }
    ::closedir(d);
    const unsigned char byte = static_cast<unsigned char>(source);
    for (const std::string& path : fifos) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
            continue;
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENXIO) // nobody reads it any more: its process has gone
                ::unlink(path.c_str());
            continue;
        }
        (void)::write(fd, &byte, 1);
        ::close(fd);
    }
}

} // namespace NxSim
