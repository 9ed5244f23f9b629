/*
 * Puts QTimer behind the timer interface: each timer forwards to its own single-shot QTimer and
 * passes its timeout on, and the clock hands new timers over to the caller.
 */
#include "boardmanager/Network/nxcomclock.h"

#include <QTimer>

namespace {

class NxComQtTimer final : public NxComTimer {
public:
    NxComQtTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, &NxComTimer::timeout);
    }
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class NxComSystemClock final : public NxComClock {
public:
    std::unique_ptr<NxComTimer> createTimer() override { return std::make_unique<NxComQtTimer>(); }
};

} // namespace

NxComClock& NxComClock::system()
{
    // Built at the first call and shared by later ones.
    static NxComSystemClock clock;
    return clock;
}
