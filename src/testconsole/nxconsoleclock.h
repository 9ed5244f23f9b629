#pragma once

#include <poll.h>

namespace NxTestConsole {

// Waits of the console: its sleeps, its polls with a time-out and the endless frame
// loop of the acquisition test. The console sleeps and polls for real and never stops
// that loop; a test gives it a clock of its own so that any menu runs at once.
class NxConsoleClock {
public:
    virtual ~NxConsoleClock();

    virtual void sleepSeconds(int seconds);
    virtual int poll(pollfd* fds, nfds_t count, int timeoutMs);
    // Whether an endless loop goes round once more.
    virtual bool keepLooping();
};

} // namespace NxTestConsole
