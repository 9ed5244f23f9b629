#include "controlpanel/nxcptransportthread.h"

#include <poll.h>
#include <sched.h>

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

} // namespace NxControlPanel
