#include "controlpanel/nxcptransportthread.h"

// The kernel's own tcp_info, which knows what a peer acknowledged; the C library's stops short
// of it, and the two cannot be read in one unit.

#include <algorithm>
#include <cstddef>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace NxControlPanel {

bool startTransportThread(pthread_t* thread, void* (*entry)(void*), void* argument)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setschedpolicy(&attr, SCHED_RR);
    sched_param param{};
    const int low = sched_get_priority_min(SCHED_RR);
    const int high = sched_get_priority_max(SCHED_RR);
    param.sched_priority = low + (high - low) * 75 / 100;
    pthread_attr_setschedparam(&attr, &param);
    const int result = pthread_create(thread, &attr, entry, argument);
    pthread_attr_destroy(&attr);
    return result == 0;
}

void setTransportThreadName(const std::string& name)
{
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

bool transportPeerGone(int fd)
{
    pollfd p{fd, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool transportPeerTaken(int fd, long long& taken)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
        size >= offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) {
        taken = static_cast<long long>(info.tcpi_bytes_acked);
        return true;
    }
    int unread = 0;
    if (::ioctl(fd, SIOCOUTQ, &unread) != 0)
        return false;
    taken = -static_cast<long long>(unread);
    return true;
}

void NxPeerTake::restart(int fd, TimePoint now)
{
    m_known = transportPeerTaken(fd, m_taken);
    m_started = true;
    m_since = now;
    m_run = 0;
    m_inRun = false;
    m_mostRun = 0;
}

std::chrono::milliseconds NxPeerTake::allowance(std::chrono::milliseconds bound) const
{
    const long long bounds = std::max<long long>(bound.count(), 1);
    const long long held = std::min<long long>(m_mostRun, HOLD_PER_BOUND * MOST_BOUNDS);
    return std::chrono::milliseconds(std::max(bounds, bounds * held / HOLD_PER_BOUND));
}

bool NxPeerTake::stalled(int fd, TimePoint now, std::chrono::milliseconds bound)
{
    if (!m_started)
        restart(fd, now);
    int owed = 0;
    if (::ioctl(fd, SIOCOUTQ, &owed) == 0 && owed == 0) {
        // It took everything: what it takes next is a new run.
        m_since = now;
        m_inRun = false;
        return false;
    }
    long long taken = 0;
    if (!transportPeerTaken(fd, taken))
        return now - m_since >= bound;
    if (m_known && taken > m_taken) {
        const bool sameRun = m_inRun && now - m_since < bound / 3;
        m_run = (sameRun ? m_run : 0) + (taken - m_taken);
        m_inRun = true;
        m_mostRun = std::max(m_mostRun, m_run);
        m_since = now;
    }
    m_known = true;
    m_taken = taken;
    return now - m_since >= allowance(bound);
}

} // namespace NxControlPanel
