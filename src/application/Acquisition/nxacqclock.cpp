#include "Acquisition/nxacqclock.h"

#include <thread>

namespace NxAcquisition {

NxAcqClock::TimePoint NxAcqClock::now() const { return std::chrono::steady_clock::now(); }

void NxAcqClock::sleepFor(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

std::shared_ptr<NxAcqClock> NxAcqClock::system()
{
    static const auto clock = std::make_shared<NxAcqClock>();
    return clock;
}

} // namespace NxAcquisition
