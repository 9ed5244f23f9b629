#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace NxSim {

// The clock the board's frame producer follows: board time in nanoseconds. A test gives
// the producer a clock it advances itself; the default one is the board clock.
class SocClock {
public:
    virtual ~SocClock() = default;
    virtual int64_t nowNs() = 0;
    // Returns once nowNs() has reached the deadline, or once stop is true and wake() was
    // called; may return earlier (the caller looks again).
    virtual void waitUntil(int64_t deadlineNs, const std::atomic<bool>& stop) = 0;
    virtual void wake() = 0;
};

// The board clock (host time plus the board's offset), waited on in real time.
std::shared_ptr<SocClock> systemSocClock();

// A clock that moves only when told: tests drive the producer frame by frame.
class ManualSocClock : public SocClock {
public:
    explicit ManualSocClock(int64_t startNs) : m_now(startNs) {}
    int64_t nowNs() override;
    void waitUntil(int64_t deadlineNs, const std::atomic<bool>& stop) override;
    void wake() override;
    void advance(int64_t ns);
    void set(int64_t ns);
    // Waits (at most timeoutMs of real time) until the producer waits for a time still to
    // come, so that everything due by now has been produced.
    bool settle(int timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_idle;
    int64_t m_now;
    int64_t m_waitingFor = -1; // deadline of the waiting producer, -1 while it runs
};

// Fault switches of the frame driver and what it did, kept in the board folder ("soc"
// group) so that nxsim and other processes see them.
struct SocCounts {
    static constexpr int TYPES = 27; // SoC types 1..26; index 0 unused
    long long produced[TYPES] = {};
    long long delivered[TYPES] = {};
    long long released[TYPES] = {};
    long long held[TYPES] = {};
    long long overruns[TYPES] = {};
    long long lost = 0;        // fetched while getFrame was switched to fail: the frame is gone
    long long badReleases = 0; // releases of a type with no buffer handed out
    int pools = 0;
    long long buffers = 0;
    long long bytes = 0;

    long long total(const long long (&perType)[TYPES]) const;
};

class Soc {
public:
    // What the FPGA writes for each SoC type (1..26): bytes of one frame, 0 for none,
    // the header size (24 or 80) and the period in milliseconds (0: not produced here).
    static unsigned frameSize(int socType);
    static unsigned headerSize(int socType);
    static int64_t periodMs(int socType);
    // The FPGA measures once the application started its measurement processor (bit 1 of
    // register 0x106).
    static bool measuring();

    // A frame of the type as the board writes it, from the window measured last
    // (FrameProducer::advanceTo), sealed with its CRC-16 and stop word.
    static void fillFrame(int socType, unsigned char* buffer, unsigned size, int64_t endNs);

    // The producer's clock in this process (null: the board clock).
    static void setClock(std::shared_ptr<SocClock> clock);
    static std::shared_ptr<SocClock> clock();

    // Fault switches: init, the pool of one SoC type (0 none), the descriptor, getFrame.
    static bool failInit();
    static int failPool();
    static bool failDescriptor();
    static bool failGetFrame();
    static bool setFail(const std::string& what, long long value);

    // Every allocBuffer call "type:size:count" in the order asked, space-separated.
    static std::string asked();
    static void recordAsked(int socType, unsigned size, unsigned count);
    static void clearAsked();

    // The counts of the driver of this process, as they are now (zero before any).
    static SocCounts localCounts();
    static void setLocalCounts(const SocCounts& counts);
    // The counts last written to the board folder by any process ("soc/counts").
    static SocCounts boardCounts();
    static void writeCounts(const SocCounts& counts, const std::string& state);
    static std::string state();
};

} // namespace NxSim
