/*
 * Delays an action through Qt's single-shot timer, with one instance shared by the callers of
 * system().
 */
#include "Acquisition/nxreplaytimer.h"

#include <QTimer>

#include <utility>

namespace NxAcquisition {

void NxReplayTimer::singleShot(int delayMs, QObject* context, std::function<void()> action)
{
    QTimer::singleShot(delayMs, context, std::move(action));
}

std::shared_ptr<NxReplayTimer> NxReplayTimer::system()
{
    // Built once, on the first call, even if threads race to it.
    static const std::shared_ptr<NxReplayTimer> timer = std::make_shared<NxReplayTimer>();
    return timer;
}

} // namespace NxAcquisition
