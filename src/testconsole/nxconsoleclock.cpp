/*
 * Carries out the console's waits for real, through the thread sleep and the system's poll(), and
 * lets the endless loop go on.
 */
#include "testconsole/nxconsoleclock.h"

#include <chrono>
#include <thread>

namespace NxTestConsole {

NxConsoleClock::~NxConsoleClock() = default;

void NxConsoleClock::sleepSeconds(int seconds)
{
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

int NxConsoleClock::poll(pollfd* fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}

bool NxConsoleClock::keepLooping()
{
    return true;
}

} // namespace NxTestConsole
