#include "StateMachines/nxstateannounce.h"

#include "Common/nxlocator.h"

#include <QThread>

namespace NxCtx {

class NxContextStateMachines;

void NxStateAnnouncer::queue(std::function<void()> announcement)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.push_back(std::move(announcement));
    }
    QPointer<QObject> owner(m_owner);
    Nx::NxLocatorMt<NxContextStateMachines>::afterRelease([this, owner] {
        if (!owner)
            return;
        if (QThread::currentThread() == owner->thread())
            tellQueued();
        else
            QMetaObject::invokeMethod(
                owner, [this] { tellQueued(); }, Qt::QueuedConnection);
    });
}

void NxStateAnnouncer::tellQueued()
{
    // A change a listener makes is told after the announcement at hand has reached every
    // listener, not amid it.
    if (m_telling)
        return;
    m_telling = true;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queued.empty())
                break;
            next = std::move(m_queued.front());
            m_queued.pop_front();
        }
        next();
    }
    m_telling = false;
}

} // namespace NxCtx
