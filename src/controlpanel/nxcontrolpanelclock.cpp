#include "nxcontrolpanelclock.h"

#include <thread>

namespace NxControlPanel {

NxControlPanelClock::TimePoint NxControlPanelClock::now() const
{
    return std::chrono::steady_clock::now();
}

void NxControlPanelClock::sleepFor(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

std::shared_ptr<NxControlPanelClock> NxControlPanelClock::system()
{
    static const auto clock = std::make_shared<NxControlPanelClock>();
    return clock;
}

} // namespace NxControlPanel
