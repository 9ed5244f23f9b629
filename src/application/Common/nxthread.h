#pragma once

#include <QThread>
#include <sched.h>

namespace Nx {

// Base of the worker threads. A worker calls setPriorityLinux() at the top of its run().
class NxThread : public QThread {
    Q_OBJECT
public:
    explicit NxThread(QObject* parent = nullptr);
    ~NxThread() override;

    // On the calling thread: real-time FIFO above level 11, normal scheduling otherwise.
    // policy and param receive what was asked for. Returns 0, or -1 when the system refuses.
    static int setPriorityLinux(int level, int* policy = nullptr, sched_param* param = nullptr);

    // Level from which real-time scheduling is asked for.
    static constexpr int REALTIME_ABOVE = 11;
};

} // namespace Nx
