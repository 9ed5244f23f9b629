#pragma once

#include "Common/nxlocator.h"

#include <QPointer>

#include <functional>
#include <utility>

namespace NxCtx {

class NxContextStateMachines;

// How every state of the state machines tells of a change: its holder follows at once, so
// that the flags are up to date when the change returns; the signal goes out once the thread
// has released the state machines' lock (at once when it holds none), so that no listener,
// however connected, runs under a lock it may need again.
template <class Object, class Value>
void announceAfterRelease(Object* object, void (Object::*signal)(Value), Value value)
{
    QPointer<Object> guard(object);
    Nx::NxLocatorMt<NxContextStateMachines>::afterRelease([guard, signal, value] {
        if (guard)
            (guard.data()->*signal)(value);
    });
}

// The holder's part of a state: called on every announced change, before the signal.
class NxStateFollower {
public:
    void follow(std::function<void()> changed) { m_changed = std::move(changed); }

protected:
    void changed() const
    {
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};

} // namespace NxCtx
