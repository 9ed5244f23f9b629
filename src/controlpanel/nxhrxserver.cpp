/*
 * Runs the relay worker on a detached thread, one at a time, and lets a caller break its
 * connection. An atomic flag is claimed before the thread is created and given back when the
 * worker returns or creation fails, so a later connect can start anew.
 */
#include "controlpanel/nxhrxserver.h"

#include "Common/nxlog.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "controlpanel/iofromhrx.h"

#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>

#include <atomic>

namespace NxControlPanel {

namespace {

std::atomic<bool> b_l_hrxRunning{false};

struct HrxStart {
    NxCtx::NxContextConfiguration* configuration;
};

void* hrxRun(void* argument)
{
    auto* start = static_cast<HrxStart*>(argument);
    hrxWorker(start->configuration);
    delete start;
    b_l_hrxRunning = false;
    return nullptr;
}

} // namespace

int connectToHrxServer(NxCtx::NxContextConfiguration* configuration)
{
    // One connection thread at a time: the running one reports its own state.
    bool expected = false;
    if (!b_l_hrxRunning.compare_exchange_strong(expected, true))
        return 0;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setschedpolicy(&attributes, SCHED_RR);
    const int low = sched_get_priority_min(SCHED_RR);
    const int high = sched_get_priority_max(SCHED_RR);
    sched_param parameter{};
    // With Linux's range of 1 to 99 this is 1 + 98 * 75 / 100 = 74, the fraction dropped.
    parameter.sched_priority = low + (high - low) * 75 / 100;
    pthread_attr_setschedparam(&attributes, &parameter);
    pthread_t thread;
    // On the heap, as this call may return before the thread reads it; hrxRun deletes it once
    // started.
    auto* start = new HrxStart{configuration};
    const int result = pthread_create(&thread, &attributes, &hrxRun, start);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete start;
        b_l_hrxRunning = false;
        if (configuration != nullptr)
            configuration->setHrxConnectionState(NxCtx::HRX_CONNECTION_FAILED);
        // pthread_create returns a positive error number: EAGAIN, 11 on Linux, becomes -11.
        return -result;
    }
    return 0;
}

void disconnectHrxServer()
{
    const int fd = l_g_socket;
    // Ends a read blocked on the socket, yet leaves the descriptor open.
    if (fd > 0)
        ::shutdown(fd, SHUT_RDWR);
}

} // namespace NxControlPanel
