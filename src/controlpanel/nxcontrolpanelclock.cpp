#include "controlpanel/nxcontrolpanelclock.h"

#include <mutex>
#include <thread>

namespace NxControlPanel {

namespace {
std::mutex clockCommandsMutex;
std::shared_ptr<NxControlPanelClock> o_l_commandsClock;

class NxControlPanelSystemClock final : public NxControlPanelClock {
public:
    void waitFor(std::condition_variable& cond, std::unique_lock<std::mutex>& lock,
                 std::chrono::microseconds duration) override
    {
        cond.wait_for(lock, duration);
    }
};
} // namespace

NxControlPanelClock::TimePoint NxControlPanelClock::now() const
{
    return std::chrono::steady_clock::now();
}

void NxControlPanelClock::sleepFor(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

void NxControlPanelClock::waitFor(std::condition_variable&, std::unique_lock<std::mutex>& lock,
                                  std::chrono::microseconds duration)
{
    lock.unlock();
    sleepFor(duration);
    lock.lock();
}

std::time_t NxControlPanelClock::wallTime() const
{
    return std::time(nullptr);
}

std::shared_ptr<NxControlPanelClock> NxControlPanelClock::system()
{
    static const std::shared_ptr<NxControlPanelClock> clock = std::make_shared<NxControlPanelSystemClock>();
    return clock;
}

std::shared_ptr<NxControlPanelClock> NxControlPanelClock::commands()
{
    std::lock_guard<std::mutex> lock(clockCommandsMutex);
    return o_l_commandsClock ? o_l_commandsClock : system();
}

void NxControlPanelClock::setCommands(std::shared_ptr<NxControlPanelClock> clock)
{
    std::lock_guard<std::mutex> lock(clockCommandsMutex);
    o_l_commandsClock = std::move(clock);
}

} // namespace NxControlPanel
