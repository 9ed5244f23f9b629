#pragma once

#include "boardmanager/Network/nxcomtimer.h"

#include <memory>

// Source of the network adaptors' timers.
class NxComClock {
public:
    virtual ~NxComClock() = default;
    virtual std::unique_ptr<NxComTimer> createTimer() = 0;

    // Qt's timers on the event loop of the calling thread.
    static NxComClock& system();
};
