#pragma once

#include "controlpanel/iofromtcpip.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxtestwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace NxCpTest {

// While it lives, no file of this process grows past limit bytes, as on a medium that is full:
// a write that would goes short, the next one fails (EFBIG, SIGXFSZ ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_signal);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit lower = m_limit;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        sigaction(SIGXFSZ, &m_signal, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_limit{};
    struct sigaction m_signal {};
};

// The commands' clock: a fixed wall time, sleeps that pass at once and add up.
class CommandsClock : public NxControlPanel::NxControlPanelClock {
public:
    explicit CommandsClock(std::time_t wall) : m_wall(wall) {}
    TimePoint now() const override { return TimePoint(std::chrono::microseconds(m_slept.load())); }
    void sleepFor(std::chrono::microseconds duration) override
    {
        if (duration >= std::chrono::milliseconds(50))
            m_slept += duration.count();
    }
    std::time_t wallTime() const override { return m_wall; }
    std::chrono::microseconds slept() const { return std::chrono::microseconds(m_slept.load()); }

private:
    std::time_t m_wall;
    std::atomic<long long> m_slept{0};
};

// An interpreter thread with its TCP server (and discovery responder) on 127.0.0.1, any free
// port, and one TCP client.
// Answers are read while the test thread's event loop runs, so that a receiver of the
// hand-over living there is served.
class Session {
public:
    // Without connect, the port is left to another client (port()).
    explicit Session(NxControlPanel::NxControlPanelOptions options, bool connect = true)
    {
        // The staging file's folder, there on the instrument, in the test's root.
        QDir().mkpath(QFileInfo(QString::fromStdString(NxControlPanel::NxTcpSendMessage::stagingPath())).path());
        options.startTransports = true;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        options.discovery.port = 0;
        options.discovery.bindAddress = "127.0.0.1";
        if (!options.tcp.clock)
            options.tcp.clock = NxControlPanel::NxControlPanelClock::system();
        m_thread = std::make_unique<NxControlPanel::NxControlPanelThread>(nullptr, nullptr, std::move(options));
        m_thread->start();
        NxControlPanel::g_semSyncControlPanel.acquire();
        NxTest::waitFor([] { return NxControlPanel::scpiTcpPort() != 0; }, 5000);
        m_port = NxControlPanel::scpiTcpPort();
        if (connect)
            m_fd = connectTo(m_port);
    }
    ~Session()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_thread.reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool connected() const { return m_fd >= 0; }

    // The client leaves and another connects, once the server has let the first one go: its
    // worker thread has ended (until then newcomers are turned away).
    bool reconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_received.clear();
        const bool workerGone = NxTest::waitFor(
            [] {
                const QDir tasks(QStringLiteral("/proc/self/task"));
                for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
                    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("tScpiTcp"))
                        return false;
                }
                return true;
            },
            5000);
        m_fd = workerGone ? connectTo(m_port) : -1;
        return m_fd >= 0;
    }
    unsigned short port() const { return m_port; }
    int fd() const { return m_fd; }
    NxControlPanel::NxControlPanelThread& thread() { return *m_thread; }
    // The interpreter ends, its channels with it; the client stays connected.
    void end() { m_thread.reset(); }

    bool send(std::string const& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    // Reads until count bytes have come or the time is up; returns what came.
    std::string receive(size_t count, int timeoutMs = 5000)
    {
        NxTest::waitFor(
            [&] {
                char buffer[4096];
                for (;;) {
                    const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                    if (n <= 0)
                        break;
                    m_received.append(buffer, size_t(n));
                }
                return m_received.size() >= count;
            },
            timeoutMs);
        const std::string out = m_received.substr(0, count);
        m_received.erase(0, out.size());
        return out;
    }

    std::string ask(std::string const& bytes, size_t count)
    {
        send(bytes);
        return receive(count);
    }

    // Bytes that came but were not asked for, after a short wait.
    std::string extra(int waitMs = 100)
    {
        receive(size_t(-1), waitMs);
        std::string out;
        out.swap(m_received);
        return out;
    }

    // What the socket holds unread, without reading it.
    int pending() const
    {
        int count = 0;
        ioctl(m_fd, FIONREAD, &count);
        return count + int(m_received.size());
    }

private:
    static int connectTo(unsigned short port)
    {
        if (port == 0)
            return -1;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    std::unique_ptr<NxControlPanel::NxControlPanelThread> m_thread;
    int m_fd = -1;
    unsigned short m_port = 0;
    std::string m_received;
};

} // namespace NxCpTest
