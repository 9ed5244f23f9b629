/*
 * Gives network tests control over time, a record of what an adaptor signals, and a way to call
 * the tested process over D-Bus as a separate client. Code under test asks the manual clock for
 * timers, which enter themselves in the clock's list and fire only while the test advances it.
 * Waiting helpers spin the Qt event loop, so D-Bus traffic is still handled between checks.
 */
#pragma once

#include "boardmanager/Network/nxcomclock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <vector>

namespace NxNetTest {

// Timers that run only when the test moves the clock on.
class ManualComClock : public NxComClock {
public:
    class Timer : public NxComTimer {
    public:
        // The clock keeps a raw pointer to each timer and the destructor takes it out again, so
        // the clock must outlive its timers.
        explicit Timer(ManualComClock* clock) : m_clock(clock) { m_clock->m_timers.push_back(this); }
        ~Timer() override
        {
            auto& timers = m_clock->m_timers;
            timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
        }
        void start(int milliseconds) override
        {
            m_active = true;
            // The deadline counts from manual time. Starting an active timer again replaces its
            // deadline but still adds an entry to the start record.
            m_deadline = m_clock->m_now + milliseconds;
            m_clock->m_starts.push_back(milliseconds);
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

    private:
        friend class ManualComClock;
        ManualComClock* m_clock;
        long long m_deadline = 0;
        bool m_active = false;
    };

    std::unique_ptr<NxComTimer> createTimer() override { return std::make_unique<Timer>(this); }

    // Moves time on and fires, in deadline order, every timer that falls due.
    void advance(long long milliseconds)
    {
        const long long target = m_now + milliseconds;
        // The list is searched afresh after each timeout, since a slot may start, stop, create or
        // destroy timers. With timers due at 100 and 250, advance(300) from 0 fires both; if the
        // first restarts itself for 100, it fires again at 200, before the other.
        for (;;) {
            Timer* next = nullptr;
            for (Timer* t : m_timers)
                if (t->m_active && t->m_deadline <= target && (!next || t->m_deadline < next->m_deadline))
                    next = t;
            if (!next)
                break;
            // Time stands at the deadline while the slot runs, so an interval started there counts
            // from that moment and not from the target.
            m_now = next->m_deadline;
            // Cleared before the signal, so that a restart inside the slot stays in force.
            next->m_active = false;
            emit next->timeout();
        }
        m_now = target;
    }
    bool anyActive() const
    {
        return std::any_of(m_timers.begin(), m_timers.end(), [](const Timer* t) { return t->isActive(); });
    }
    // Intervals of every start, oldest first.
    const std::vector<int>& starts() const { return m_starts; }
    // Runs the event loop until a timer of that interval is started once more than the
    // `seen` starts of it so far, then moves time on by the interval.
    bool fireNextStart(int milliseconds, long& seen, int timeoutMs = 10000)
    {
        const auto count = [&] { return long(std::count(m_starts.begin(), m_starts.end(), milliseconds)); };
        if (!QTest::qWaitFor([&] { return count() > seen; }, timeoutMs))
            return false;
        // Takes in all starts so far: if two came since the last call, both are counted but time
        // moves on once. On a timeout neither the count nor the clock changes.
        seen = count();
        advance(milliseconds);
        return true;
    }

private:
    std::vector<Timer*> m_timers;
    std::vector<int> m_starts;
    long long m_now = 0;
};

// What an adaptor announced: "State" names and the other property names, in order.
struct Announcement {
    QString path;
    QString name;
    QVariant value;
};

class AnnouncementLog : public QObject {
public:
    template <typename Adaptor> explicit AnnouncementLog(Adaptor* adaptor)
    {
        // The log is the connection's context object, so Qt drops the connection when either side
        // is destroyed.
        QObject::connect(adaptor, &Adaptor::propertyChanged, this,
                         [this](const QString& path, const QString& name, const QDBusVariant& value) {
                             m_entries.push_back({path, name, value.variant()});
                         });
    }
    QStringList states() const
    {
        QStringList out;
        for (const Announcement& a : m_entries)
            if (a.name == QLatin1String("State"))
                out << a.value.toString();
        return out;
    }
    const std::vector<Announcement>& entries() const { return m_entries; }
    bool waitForState(const QString& state, int timeoutMs = 10000)
    {
        // Looks at the whole record, so a state announced before the call satisfies it at once.
        return QTest::qWaitFor([&] { return states().contains(state); }, timeoutMs);
    }
    bool waitForStates(int count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return states().size() >= count; }, timeoutMs);
    }

private:
    std::vector<Announcement> m_entries;
};

// A call from a second connection, answered while the test's event loop runs.
inline QDBusMessage callOnOwnBus(const QString& busAddress, const QString& path, const QString& interface,
                                 const QString& method, const QVariantList& args = {})
{
    // Qt hands back an existing connection when a name is reused, so a fresh number gives each
    // call its own.
    static int s_clients = 0;
    const QString name = QStringLiteral("nxnettest-client-%1").arg(++s_clients);
    QDBusMessage reply;
    {
        QDBusConnection client = QDBusConnection::connectToBus(busAddress, name);
        QDBusMessage msg =
            QDBusMessage::createMethodCall(QDBusConnection::systemBus().baseService(), path, interface, method);
        msg.setArguments(args);
        // Sent asynchronously because the answer comes from this same thread's event loop, which a
        // blocking call would stall. The call times out at 10 s, before the 12 s wait ends.
        QDBusPendingCall pending = client.asyncCall(msg, 10000);
        (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 12000);
        reply = pending.reply();
    }
    // The inner block has already released the local connection handle by now.
    QDBusConnection::disconnectFromBus(name);
    return reply;
}

} // namespace NxNetTest
