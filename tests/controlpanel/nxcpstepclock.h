#pragma once

#include "controlpanel/nxcontrolpanelclock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace NxCpTest {

// A clock whose time moves only when the test moves it: a sleep waits until the time has
// passed its end. Once released, every sleep passes at once (for the end of a test).
class StepClock : public NxControlPanel::NxControlPanelClock {
public:
    using Duration = std::chrono::microseconds;

    ~StepClock() override { release(); }

    TimePoint now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return TimePoint(m_now);
    }
    void sleepFor(Duration duration) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_slept.push_back(duration);
        m_cond.notify_all();
        const Duration end = m_now + duration;
        m_cond.wait(lock, [&] { return m_released || m_now >= end; });
        m_now = std::max(m_now, end);
    }

    // Waits (at most timeoutMs of real time) until the count-th sleep of this duration has
    // begun (and, unless released, waits for the time to move on).
    bool waitSleep(Duration duration, size_t count = 1, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return size_t(std::count(m_slept.begin(), m_slept.end(), duration)) >= count;
        });
    }
    void advance(Duration duration)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += duration;
        m_cond.notify_all();
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_cond.notify_all();
    }
    // Every sleep asked so far, in order.
    std::vector<Duration> slept() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_slept;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    Duration m_now{1000000};
    std::vector<Duration> m_slept;
    bool m_released = false;
};

} // namespace NxCpTest
