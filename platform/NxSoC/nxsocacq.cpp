/*
 * Produces simulated measurement frames on a thread of its own and passes them to a consumer
 * through fixed buffer pools, one per frame type. A buffer goes from Free to Filled when the
 * producer writes it, to Held when getFrame hands it out, and back to Free on releaseFrame. An
 * event descriptor stays readable while filled frames wait. Calls go init, allocBuffer for each
 * wanted type, then startAcq, which fails before init.
 */
#include "nxsocacq.h"

#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimsoc.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t SOC_TICK_NS = 200000000LL;
// A clock step larger than this (either way) restarts the cadences from the new time.
constexpr int64_t SOC_RESYNC_NS = 5000000000LL;
constexpr unsigned SOC_MAX_BUFFERS_PER_POOL = 256;
constexpr std::chrono::milliseconds SOC_FLUSH_INTERVAL{100};

// Order in which the frames of one instant are written: samples, half cycles, 10/12
// cycles, power, then the 3 s, 10 s, 10 min and 2 h frames.
const int tc_c_socProductionOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};

} // namespace

struct NxSocAcq::Impl {
    enum class State { Free, Filled, Held };
    struct Buffer {
        std::unique_ptr<unsigned char[]> data;
        State state = State::Free;
    };
    // Sized once by allocBuffer and left so, which keeps the indexes in filled and held, and the
    // pointers given out, valid while the object lives.
    struct Pool {
        unsigned size = 0;
        std::vector<Buffer> buffers;
        std::deque<size_t> held; // handed out, oldest first
    };

    // Guards the members down to lastFlush. Where control is needed too, control is taken first.
    std::mutex mutex;
    Pool pools[NxSim::SocCounts::TYPES];
    std::deque<std::pair<int, size_t>> filled; // arrival order
    int eventFd = -1;
    bool initialised = false;
    NxSim::SocCounts counts;
    std::string state = "closed";
    std::chrono::steady_clock::time_point lastFlush{};

    // Serialises start and halt, so that the thread is not started and joined at the same time.
    std::mutex control;
    std::thread producer;
    std::atomic<bool> stop{false};
    std::shared_ptr<NxSim::SocClock> clock;

    // Under the mutex.
    void changed(bool force = false)
    {
        NxSim::Soc::setLocalCounts(counts);
        const auto now = std::chrono::steady_clock::now();
        // Frame traffic writes the counts out at most every 100 ms; state changes force the write
        // so that they show at once.
        if (force || now - lastFlush >= SOC_FLUSH_INTERVAL) {
            lastFlush = now;
            NxSim::Soc::writeCounts(counts, state);
        }
    }

    void signalReady()
    {
        const uint64_t one = 1;
        if (::write(eventFd, &one, sizeof one) < 0) {
            // a counter at its limit is readable all the same
        }
    }
    void clearReady()
    {
        // One read resets an eventfd's counter to zero, and EFD_NONBLOCK makes it return at once
        // if it already was.
        uint64_t value = 0;
        if (::read(eventFd, &value, sizeof value) < 0) {
            // already clear
        }
    }

    void produce(int socType, int64_t endNs)
    {
        Pool& pool = pools[socType];
        // A type without a pool was not asked for, so its frames are not overruns.
        if (pool.buffers.empty())
            return;
        for (size_t i = 0; i < pool.buffers.size(); ++i) {
            Buffer& b = pool.buffers[i];
            if (b.state != State::Free)
                continue;
            NxSim::Soc::fillFrame(socType, b.data.get(), NxSim::Soc::frameSize(socType), endNs);
            b.state = State::Filled;
            // Only the step from empty to non-empty signals; getFrame clears the descriptor when
            // it takes the last frame.
            if (filled.empty())
                signalReady();
            filled.emplace_back(socType, i);
            ++counts.produced[socType];
            return;
        }
        // Every buffer is Filled or Held, so the new frame is dropped and the older ones stay.
        // With 2 buffers, one held and one queued, the next frame only adds an overrun.
        ++counts.overruns[socType];
    }

    void produceAt(int64_t instantNs)
    {
        if (!NxSim::Soc::measuring())
            return;
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        // Done before the lock is taken, so that getFrame and releaseFrame do not wait for this
        // work.
        fpga.advanceTo(instantNs);
        std::lock_guard<std::mutex> lock(mutex);
        for (int socType : tc_c_socProductionOrder) {
            const int64_t period = NxSim::Soc::periodMs(socType) * 1000000LL;
            // Cadences follow the clock, not the start: a 3 s period matches at 9.0 s but not at
            // 9.2 s, whenever acquisition began.
            if (period > 0 && instantNs % period == 0)
                produce(socType, instantNs);
        }
        // Trend frames come at their period's boundaries, transient and surge frames with the
        // captures of this window.
        for (int socType : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            if (fpga.eventFrameDue(socType))
                produce(socType, instantNs);
        changed();
    }

    // Strictly after now, even on a boundary: 1.0 s gives 1.2 s, and 1.1 s gives 1.2 s too.
    static int64_t nextTick(int64_t now) { return (now / SOC_TICK_NS + 1) * SOC_TICK_NS; }

    void run()
    {
        int64_t next = nextTick(clock->nowNs());
        while (!stop) {
            const int64_t now = clock->nowNs();
            // Next normally lies at most one tick ahead, hence the extra tick in the second test.
            // Smaller steps back just wait until the clock reaches next again, so no instant is
            // produced twice.
            if (now - next > SOC_RESYNC_NS || next - now > SOC_TICK_NS + SOC_RESYNC_NS) {
                next = nextTick(now);
                continue;
            }
            // A late thread catches up tick by tick without waiting: 1 s behind, it produces the
            // missed instants in order.
            if (now >= next) {
                produceAt(next);
                next += SOC_TICK_NS;
                continue;
            }
            clock->waitUntil(next, stop);
        }
    }

    int start()
    {
        std::lock_guard<std::mutex> guard(control);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!initialised)
                return -1;
            state = "running";
            changed(true);
        }
        // A second start keeps the running thread and its cadence.
        if (producer.joinable())
            return 0;
        // Cleared before the thread exists; left set by an earlier halt, it would end run at once.
        stop = false;
        clock = NxSim::Soc::clock();
        producer = std::thread([this] { run(); });
        return 0;
    }

    int halt(const char* newState)
    {
        std::lock_guard<std::mutex> guard(control);
        if (producer.joinable()) {
            // Joined without holding mutex, which the producer may need to finish its tick;
            // holding it here would deadlock.
            stop = true;
            clock->wake();
            producer.join();
        }
        // Queued frames are kept, so getFrame can still drain them after a stop.
        std::lock_guard<std::mutex> lock(mutex);
        if (initialised) {
            state = newState;
            changed(true);
        }
        return 0;
    }
};

NxSocAcq::NxSocAcq() : m_impl(std::make_unique<Impl>()) {}

NxSocAcq::~NxSocAcq()
{
    // The producer writes to the descriptor, so it must have ended before the close.
    m_impl->halt("closed");
    if (m_impl->eventFd >= 0)
        ::close(m_impl->eventFd);
}

int NxSocAcq::init()
{
    if (NxSim::Soc::failInit() || !NxSim::Fpga::current())
        return -1;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Repeated calls keep the same descriptor, pools and counts.
    if (m_impl->initialised)
        return 0;
    m_impl->eventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_impl->eventFd < 0)
        return -1;
    m_impl->initialised = true;
    m_impl->state = "initialised";
    NxSim::Soc::clearAsked();
    m_impl->changed(true);
    return 0;
}

int NxSocAcq::getFileDesc()
{
    if (NxSim::Soc::failDescriptor())
        return -1;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->initialised ? m_impl->eventFd : -1;
}

int NxSocAcq::allocBuffer(frametype type, unsigned int size, unsigned int count)
{
    NxSim::Soc::recordAsked(type, size, count);
    if (NxSim::Soc::failPool() == type)
        return -1;
    const unsigned frame = NxSim::Soc::frameSize(type);
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // The size may exceed the frame, never fall short of it, because produce fills a whole frame.
    if (!m_impl->initialised || frame == 0 || size < frame || count == 0 || count > SOC_MAX_BUFFERS_PER_POOL)
        return -1;
    Impl::Pool& pool = m_impl->pools[type];
    // A pool cannot be replaced: resizing would invalidate queued indexes and frames the consumer
    // holds.
    if (!pool.buffers.empty())
        return -1;
    pool.size = size;
    pool.buffers.resize(count);
    for (Impl::Buffer& b : pool.buffers)
        b.data = std::make_unique<unsigned char[]>(size);
    ++m_impl->counts.pools;
    m_impl->counts.buffers += count;
    // Widened before multiplying: 256 buffers of 20,000,000 bytes make 5,120,000,000, too much for
    // 32 bits.
    m_impl->counts.bytes += static_cast<long long>(size) * count;
    m_impl->changed(true);
    return 0;
}

int NxSocAcq::startAcq()
{
    return m_impl->start();
}

int NxSocAcq::stopAcq()
{
    return m_impl->halt("stopped");
}

int NxSocAcq::getFrame(frametype* type, unsigned short** frame)
{
    const bool fail = NxSim::Soc::failGetFrame();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (type)
        *type = 0;
    if (frame)
        *frame = nullptr;
    if (!m_impl->initialised || m_impl->filled.empty())
        return -1;
    const auto [socType, index] = m_impl->filled.front();
    m_impl->filled.pop_front();
    if (m_impl->filled.empty())
        m_impl->clearReady();
    Impl::Pool& pool = m_impl->pools[socType];
    Impl::Buffer& b = pool.buffers[index];
    if (type)
        *type = socType;
    // A failed read loses the frame: its buffer is free again and the descriptor shows
    // only what still waits.
    if (fail || !frame) {
        b.state = Impl::State::Free;
        ++m_impl->counts.lost;
        m_impl->changed();
        return -1;
    }
    b.state = Impl::State::Held;
    // Kept in delivery order, because releaseFrame names only a type and not a buffer.
    pool.held.push_back(index);
    ++m_impl->counts.delivered[socType];
    ++m_impl->counts.held[socType];
    *frame = reinterpret_cast<unsigned short*>(b.data.get());
    m_impl->changed();
    return 0;
}

int NxSocAcq::releaseFrame(frametype type)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (type <= 0 || type >= NxSim::SocCounts::TYPES || m_impl->pools[type].held.empty()) {
        ++m_impl->counts.badReleases;
        m_impl->changed();
        return -1;
    }
    Impl::Pool& pool = m_impl->pools[type];
    // Frees the oldest held frame of the type: after buffers 0 and 2 were delivered, the first
    // release frees 0. The consumer must therefore finish with frames of one type in the order it
    // got them.
    pool.buffers[pool.held.front()].state = Impl::State::Free;
    pool.held.pop_front();
    ++m_impl->counts.released[type];
    --m_impl->counts.held[type];
    m_impl->changed();
    return 0;
}
