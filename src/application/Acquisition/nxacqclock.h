#pragma once

#include <chrono>
#include <memory>

namespace NxAcquisition {

// Time of the register writer's acknowledge polling; tests replace it.
class NxAcqClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~NxAcqClock() = default;
    virtual TimePoint now() const;
    virtual void sleepFor(std::chrono::microseconds duration);

    static std::shared_ptr<NxAcqClock> system();
};

} // namespace NxAcquisition
