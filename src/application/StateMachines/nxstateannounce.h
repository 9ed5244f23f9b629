#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace NxCtx {

// The announcements of the states and their flags, told in the order of the changes and on
// the thread of the object that owns it (the GUI's). A change queues its announcement, with
// the value it announces, under the state machines' lock; once the changing thread has released
// it, the owner's thread tells what is queued: at once when it made the change, else when its
// event loop gets to it. So a listener, however connected, may take the lock again, and two
// threads changing one state never leave a listener with the older value.
class NxStateAnnouncer {
public:
    explicit NxStateAnnouncer(QObject* owner) : m_owner(owner) {}
    NxStateAnnouncer(const NxStateAnnouncer&) = delete;
    NxStateAnnouncer& operator=(const NxStateAnnouncer&) = delete;

    template <class Object, class Value>
    void announce(Object* object, void (Object::*signal)(Value), Value value)
    {
        QPointer<Object> guard(object);
        queue([guard, signal, value] {
            if (guard)
                (guard.data()->*signal)(value);
        });
    }

private:
    void queue(std::function<void()> announcement);
    void tellQueued();

    QObject* m_owner;
    std::mutex m_mutex; // guards m_queued only; nothing is told under it
    std::deque<std::function<void()>> m_queued;
    bool m_telling = false; // owner's thread only
};

// The holder's part of a state: called on every change, before its announcement is queued.
class NxStateFollower {
public:
    void follow(std::function<void()> changed, NxStateAnnouncer* announcer)
    {
        m_changed = std::move(changed);
        m_announcer = announcer;
    }

protected:
    void changed() const
    {
        if (m_changed)
            m_changed();
    }
    template <class Object, class Value>
    void announce(Object* object, void (Object::*signal)(Value), Value value) const
    {
        if (m_announcer != nullptr)
            m_announcer->announce(object, signal, value);
    }

private:
    std::function<void()> m_changed;
    NxStateAnnouncer* m_announcer = nullptr;
};

} // namespace NxCtx
