#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace NxAcquisition {

// Schedules the next frame of a replaying source. The system timer delivers the action
// through the event loop of the context's thread; tests replace it to drive time by hand.
class NxReplayTimer {
public:
    virtual ~NxReplayTimer() = default;
    // Runs action once, delayMs milliseconds from now, unless context is gone by then.
    virtual void singleShot(int delayMs, QObject* context, std::function<void()> action);

    static std::shared_ptr<NxReplayTimer> system();
};

} // namespace NxAcquisition
