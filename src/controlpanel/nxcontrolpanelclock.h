#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>

namespace NxControlPanel {

// Time of the remote control: the transports' waits (a full ring, a listening restart, an
// answer draining) and the commands' (the self-test's wait, the date and time of the
// system clock); tests replace it.
class NxControlPanelClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~NxControlPanelClock() = default;
    virtual TimePoint now() const;
    virtual void sleepFor(std::chrono::microseconds duration);
    // Waits, lock held, until cond is signalled or the duration has passed. The system clock
    // waits on cond; this base, like any clock that makes its time up, sleeps with sleepFor.
    virtual void waitFor(std::condition_variable& cond, std::unique_lock<std::mutex>& lock,
                         std::chrono::microseconds duration);
    // The system clock, in seconds since 1970 (UTC).
    virtual std::time_t wallTime() const;

    static std::shared_ptr<NxControlPanelClock> system();
    // The clock of the command handlers; the system clock unless one is set (nullptr resets).
    static std::shared_ptr<NxControlPanelClock> commands();
    static void setCommands(std::shared_ptr<NxControlPanelClock> clock);
};

} // namespace NxControlPanel
