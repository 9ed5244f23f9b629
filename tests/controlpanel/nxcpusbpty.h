#pragma once

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace NxCpTest {

// A pseudo-terminal standing in for the gadget: the transport opens the slave through a
// link at the device path, the test is the USB host on the master. Raw, as a host's serial
// port is set.
class UsbPty {
public:
    explicit UsbPty(const std::string& link)
    {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        ::unlink(link.c_str());
        m_linked = ::symlink(::ptsname(m_master), link.c_str()) == 0;
    }
    ~UsbPty()
    {
        unplug();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    UsbPty(const UsbPty&) = delete;
    UsbPty& operator=(const UsbPty&) = delete;

    bool ready() const { return m_master >= 0 && m_linked; }
    int slave() const { return m_slave; }
    // The host's end.
    int master() const { return m_master; }
    // The host goes: the device side hangs up.
    void unplug()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    bool send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
    // What the device wrote, until count bytes have come or nothing came for timeoutMs.
    std::string receive(size_t count, int timeoutMs = 5000)
    {
        std::string received;
        char buffer[4096];
        pollfd p{m_master, POLLIN, 0};
        while (received.size() < count && ::poll(&p, 1, timeoutMs) > 0) {
            const ssize_t n = ::read(m_master, buffer, std::min(sizeof(buffer), count - received.size()));
            if (n <= 0)
                break;
            received.append(buffer, size_t(n));
        }
        return received;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    bool m_linked = false;
};

} // namespace NxCpTest
