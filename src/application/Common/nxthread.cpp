#include "Common/nxthread.h"

#include "Common/nxlog.h"

#include <atomic>
#include <cstring>
#include <pthread.h>

namespace Nx {

namespace {
const auto threadLogger = NX_LOGGER("NxThread");
std::atomic<bool> l_g_refusalLogged{false};
} // namespace

NxThread::NxThread(QObject* parent) : QThread(parent) {}

NxThread::~NxThread() = default;

int NxThread::setPriorityLinux(int level, int* policy, sched_param* param)
{
    int localPolicy = 0;
    sched_param localParam{};
    if (!policy)
        policy = &localPolicy;
    if (!param)
        param = &localParam;

    const pthread_t self = pthread_self();
    if (pthread_getschedparam(self, policy, param) != 0)
        return -1;

    // Linux takes normal scheduling only with priority 0: the thread then becomes a normal one.
    if (level > REALTIME_ABOVE) {
        *policy = SCHED_FIFO;
        param->sched_priority = level;
    } else {
        *policy = SCHED_OTHER;
        param->sched_priority = 0;
    }

    const int rc = pthread_setschedparam(self, *policy, param);
    if (rc != 0) {
        // An unprivileged host refuses real-time scheduling for every worker: say it once.
        if (!l_g_refusalLogged.exchange(true))
            NX_WARN(threadLogger, "scheduling level {} refused ({}); workers keep normal scheduling", level,
                    std::strerror(rc));
        return -1;
    }
    return 0;
}

} // namespace Nx
