/*
 * Connects the date and time interfaces to the board: board() fills an environment with a factory
 * for time libraries, the FPGA time copy, the system clock setter and the wait clock. Calls on
 * BoardTimeLibrary pass straight to NxTime, so return codes reach the caller unchanged. The
 * factory makes a new object per call, whereas copies of the environment share one SteadyClock
 * through its shared pointer, so a single interrupt() ends the waits of all of them.
 */
#include "DateTime/nxtimelibrary.h"

#include "nxsocmanager.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/time.h>

namespace NxTimeApp {

namespace {

class BoardTimeLibrary : public NxTimeLibrary {
public:
    int init() override { return m_time.init(); }
    int gpsDisableFrames() override { return m_time.gpsDisableFrames(); }
    int gpsSetPMconfig(bool a, bool b, bool c) override { return NxTime::gpsSetPMconfig(a, b, c); }
    int gpsEnableAntenna(bool on) override { return NxTime::gpsEnableAntenna(on); }
    int gpsEnablePPS(bool enable, bool gnssLocked) override { return NxTime::gpsEnablePPS(enable, gnssLocked); }
    int chronyTerminate(int timeoutMs) override { return m_time.chronyTerminate(timeoutMs); }
    int chronySetNTPserver(const char* host, unsigned int minPoll, unsigned int maxPoll, bool pool) override
    {
        return m_time.chronySetNTPserver(host, minPoll, maxPoll, pool);
    }
    int chronyStartNTP() override { return m_time.chronyStartNTP(); }
    int chronyStartPPS() override { return m_time.chronyStartPPS(); }
    int chronyStartGPS() override { return m_time.chronyStartGPS(); }
    int gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int timeoutMs) override
    {
        return m_time.gpsWaitPvtInfo(valid, mode, satellites, timeoutMs);
    }
    int getSynchronizedSrc(char* name, unsigned int size) override { return m_time.getSynchronizedSrc(name, size); }
    int getSyncAccuracy(double* accuracy) override { return m_time.getSyncAccuracy(accuracy); }

private:
    NxTime m_time;
};

class SteadyClock : public NxSyncClock {
public:
    // Steady time does not jump when setSystemClock moves the system clock; only the difference
    // between two readings has a meaning.
    int64_t nowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepMs(int64_t ms) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate keeps a spurious wake-up from cutting the wait short; a negative ms counts
        // as 0.
        m_wake.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return m_interrupted; });
    }
    void interrupt() override
    {
        {
            // The flag changes under the mutex so that a sleeper that has just tested it and is
            // about to block cannot miss the wake-up.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_interrupted = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

} // namespace

NxDateTimeEnvironment NxDateTimeEnvironment::board()
{
    NxDateTimeEnvironment env;
    env.makeTimeLibrary = [] { return std::make_unique<BoardTimeLibrary>(); };
    env.updateSoCTime = [] {
        // SPI has to be up before the transfer; a failed start gives -1 and the time copy is not
        // tried.
        NxSocManager soc;
        if (soc.initSPI() != 0)
            return -1;
        return NxSocManager::updateSoCTime(false);
    };
    env.setSystemClock = [](int64_t seconds) {
        const struct timeval time {
            static_cast<time_t>(seconds), 0
        };
        ::settimeofday(&time, nullptr);
    };
    env.clock = std::make_shared<SteadyClock>();
    return env;
}

} // namespace NxTimeApp
