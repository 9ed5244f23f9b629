#pragma once

#include <chrono>
#include <memory>

namespace NxControlPanel {

// Time of the remote-control transports' waits (a full ring, a listening restart, an answer
// draining); tests replace it.
class NxControlPanelClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~NxControlPanelClock() = default;
    virtual TimePoint now() const;
    virtual void sleepFor(std::chrono::microseconds duration);

    static std::shared_ptr<NxControlPanelClock> system();
};

} // namespace NxControlPanel
