#include "boardmanager/Device/nxsdcardthread.h"

#include "nxuevent.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::size_t c_ueventBufferSize = 4096;
} // namespace

NxSdcardThread::NxSdcardThread(QObject* parent) : NxSdcardThread(NxUevent::openSocket(), parent) {}

NxSdcardThread::NxSdcardThread(int ueventSocket, QObject* parent)
    : QThread(parent), m_socket(ueventSocket), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // Opened here rather than in the watcher, so that nothing sent after construction is missed.
    if (m_socket < 0) {
        const int error = errno;
        qWarning().noquote() << QStringLiteral("NxBoardManager: warning: no kernel device events: the uevent socket "
                                               "cannot be opened (%1); the SD card and the USB key are not seen "
                                               "coming and going")
                                    .arg(QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    // The sender's credentials tell the simulated board's senders apart.
    const int on = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
}

NxSdcardThread::~NxSdcardThread()
{
    stop();
    wait();
    if (m_socket >= 0)
        ::close(m_socket);
    if (m_wake >= 0)
        ::close(m_wake);
}

void NxSdcardThread::stop()
{
    m_stopRequested = true;
    if (m_wake >= 0) {
        const uint64_t one = 1;
        (void)::write(m_wake, &one, sizeof one);
    }
}

NxSdcardThread::Event NxSdcardThread::decode(const char* message, std::size_t size)
{
    if (!message)
        return Event::None;
    // The header ends at the first NUL of the bytes received, or with them.
    const void* nul = std::memchr(message, '\0', size);
    const std::string header(message, nul ? static_cast<const char*>(nul) - message : size);
    const std::size_t at = header.find('@');
    if (at == std::string::npos)
        return Event::None;
    const std::string action = header.substr(0, at);
    if (action != "add" && action != "remove")
        return Event::None;
    const std::size_t slash = header.rfind('/');
    const std::string device = header.substr(slash == std::string::npos || slash < at ? at + 1 : slash + 1);
    const bool added = action == "add";
    if (device == "mmcblk0p1")
        return added ? Event::SdcardAdded : Event::SdcardRemoved;
    if (device == "sda1")
        return added ? Event::UsbKeyAdded : Event::UsbKeyRemoved;
    return Event::None;
}

namespace {
// Whether the sender of a received message is the kernel.
bool ueventFromKernel(int domain, const msghdr& message)
{
    if (domain == AF_NETLINK) {
        if (message.msg_namelen < sizeof(sockaddr_nl))
            return false;
        sockaddr_nl sender;
        std::memcpy(&sender, message.msg_name, sizeof sender);
        return sender.nl_family == AF_NETLINK && sender.nl_pid == 0;
    }
    if (domain != AF_UNIX)
        return false;
    // The simulated board's line: its senders are processes of our own account.
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(const_cast<msghdr*>(&message), c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            ucred credentials;
            std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
            return credentials.uid == ::getuid();
        }
    }
    return false;
}

// Descriptors a local sender attached are not ours to keep.
void closeAttachedDescriptors(msghdr& message)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            ::close(fd);
        }
    }
}
} // namespace

long NxSdcardThread::receiveFromKernel(int socket, char* buffer, std::size_t size)
{
    int domain = -1;
    socklen_t domainLength = sizeof domain;
    if (::getsockopt(socket, SOL_SOCKET, SO_DOMAIN, &domain, &domainLength) != 0)
        return -1;
    sockaddr_storage address;
    union {
        cmsghdr header;
        char bytes[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(4 * sizeof(int))];
    } control;
    iovec io{buffer, size};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control.bytes;
    message.msg_controllen = sizeof control.bytes;
    const ssize_t received = ::recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (received < 0) {
        // ENOBUFS: the kernel dropped events while we were slow; the next ones still count.
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
            return 0;
        return -1;
    }
    closeAttachedDescriptors(message);
    return ueventFromKernel(domain, message) ? long(received) : 0;
}

void NxSdcardThread::run()
{
    if (m_socket < 0 || m_wake < 0)
        return;
    char buffer[c_ueventBufferSize];
    while (!m_stopRequested) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (m_stopRequested || fds[1].revents)
            return;
        // An error is fetched by the receive (netlink reports an overrun so).
        if (!(fds[0].revents & (POLLIN | POLLERR)))
            return;
        const long received = receiveFromKernel(m_socket, buffer, sizeof buffer);
        if (received < 0)
            return;
        switch (decode(buffer, std::size_t(received))) {
        case Event::SdcardAdded:
            emit sdcardEvent(true);
            break;
        case Event::SdcardRemoved:
            emit sdcardEvent(false);
            break;
        case Event::UsbKeyAdded:
            emit usbKeyEvent(true);
            break;
        case Event::UsbKeyRemoved:
            emit usbKeyEvent(false);
            break;
        case Event::None:
            break;
        }
    }
}
