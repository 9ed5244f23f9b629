#include "nxcontrolpanelclock.h"

#include <mutex>
#include <thread>

namespace NxControlPanel {

namespace {
std::mutex clockCommandsMutex;
std::shared_ptr<NxControlPanelClock> o_l_commandsClock;
} // namespace

NxControlPanelClock::TimePoint NxControlPanelClock::now() const
{
    return std::chrono::steady_clock::now();
}

void NxControlPanelClock::sleepFor(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

std::time_t NxControlPanelClock::wallTime() const
{
    return std::time(nullptr);
}

std::shared_ptr<NxControlPanelClock> NxControlPanelClock::system()
{
    static const auto clock = std::make_shared<NxControlPanelClock>();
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
