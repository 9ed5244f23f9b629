/*
 * Answers what the simulated frame driver needs to know: how large each frame type is and how
 * often it comes, which clock the producer waits on, and which faults are switched on. Two kinds
 * of state live here. The clock and the local counts belong to the process and sit behind
 * g_socMutex, while fault switches, the list of asked buffers and the published counts go through
 * Board under the "soc" group. writeCounts() lays the counts out as text lines that boardCounts()
 * and state() parse back, so the three must keep the same keys.
 */
#include "nxsimsoc.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sstream>

namespace NxSim {

namespace {

// A row of zeros stands for a type without frames. Rows 25 and 26 are such rows: validSocType()
// accepts them, yet frameSize() gives 0.
struct SocFrameKind {
    unsigned size;
    unsigned header;
    int64_t periodMs;
};

// Index = SoC type. Transient and surge frames (17-19) come with the captures of a
// window; trend frames (9-16) at the boundaries of the periods the trend registers set.
const SocFrameKind tc_c_socKinds[SocCounts::TYPES] = {
    {0, 0, 0},       {111312, 24, 200}, {111312, 24, 200}, {111312, 24, 200},   {74288, 24, 200},     {32612, 80, 200},
    {464, 80, 200},  {32644, 80, 3000}, {18512, 80, 3000}, {50008, 80, 0},      {50008, 80, 0},       {50008, 80, 0},
    {50008, 80, 0},  {50008, 80, 0},    {50008, 80, 0},    {50008, 80, 0},      {50008, 80, 0},       {1224, 24, 0},
    {472, 24, 0},    {65704, 24, 0},    {5680, 80, 200},   {51064, 80, 600000}, {51064, 80, 7200000}, {112, 80, 10000},
    {112, 80, 3000}, {0, 0, 0},         {0, 0, 0}};

constexpr unsigned SOC_TRAILER_BYTES = 12; // CRC-16, zero pad, 8-byte stop word
constexpr uint16_t SOC_HPS_CONTROL = 0x106;
constexpr uint32_t SOC_HPS_START_BIT = 0x2;

bool validSocType(int socType)
{
    return socType > 0 && socType < SocCounts::TYPES;
}

// Sleeps in host time for what is left of the board time, worked out once per call. If the board
// time is moved during the sleep, the wait still lasts as first computed, which is why callers
// must look at the clock again afterwards.
class SystemSocClock : public SocClock {
public:
    int64_t nowNs() override { return Board::instance().boardTimeNs(); }
    void waitUntil(int64_t deadlineNs, const std::atomic<bool>& stop) override
    {
        const int64_t left = deadlineNs - nowNs();
        if (left <= 0)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate tests stop alone, so a wake() without stop set leaves the wait running
        // until its timeout.
        m_condition.wait_for(lock, std::chrono::nanoseconds(left), [&] { return stop.load(); });
    }
    void wake() override
    {
        // Holding the mutex keeps the notification from falling between the waiter's test of stop
        // and its sleep; a stop set before wake() is therefore noticed.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_condition.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

std::mutex g_socMutex;
std::shared_ptr<SocClock> g_socClock;
SocCounts g_socCounts;

// Finds the first line that starts with the key and a space, so "produced" matches the totals line
// but not "type5 produced 3". A key that is absent or has no readable number gives 0.
long long socLineValue(const std::string& text, const std::string& key)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size() + 1, key + " ") == 0) {
            long long v = 0;
            return parseInt(line.substr(key.size() + 1), v) ? v : 0;
        }
    }
    return 0;
}

} // namespace

// Slot 0 is part of the sum. That lets total() work on the result of boardCounts() too, where slot
// 0 carries the whole total and the other slots are zero.
long long SocCounts::total(const long long (&perType)[TYPES]) const
{
    long long sum = 0;
    for (long long v : perType)
        sum += v;
    return sum;
}

std::shared_ptr<SocClock> systemSocClock()
{
    return std::make_shared<SystemSocClock>();
}

int64_t ManualSocClock::nowNs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

void ManualSocClock::waitUntil(int64_t deadlineNs, const std::atomic<bool>& stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The deadline is published under the mutex before sleeping, so settle() can tell a producer
    // that is idle from one still at work.
    m_waitingFor = deadlineNs;
    m_idle.notify_all();
    m_changed.wait(lock, [&] { return stop.load() || m_now >= deadlineNs; });
    m_waitingFor = -1;
}

void ManualSocClock::wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
}

void ManualSocClock::advance(int64_t ns)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now += ns;
    m_changed.notify_all();
}

void ManualSocClock::set(int64_t ns)
{
    // Time may also be set backwards; a waiter then sleeps on until its deadline is reached from
    // the new time.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = ns;
    m_changed.notify_all();
}

bool ManualSocClock::settle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A published deadline is not enough: after advance() the producer may not have woken yet and
    // its old deadline still stands. With the clock moved to 200 ms and a deadline of 200 ms the
    // test fails, and it holds once the producer waits for 400 ms. False means that the timeout
    // passed first.
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_waitingFor >= 0 && m_waitingFor > m_now; });
}

unsigned Soc::frameSize(int socType)
{
    return validSocType(socType) ? tc_c_socKinds[socType].size : 0;
}

unsigned Soc::headerSize(int socType)
{
    return validSocType(socType) ? tc_c_socKinds[socType].header : 0;
}

int64_t Soc::periodMs(int socType)
{
    return validSocType(socType) ? tc_c_socKinds[socType].periodMs : 0;
}

bool Soc::measuring()
{
    Fpga* fpga = Fpga::current();
    return fpga && (fpga->peek(SOC_HPS_CONTROL) & SOC_HPS_START_BIT) != 0;
}

void Soc::fillFrame(int socType, unsigned char* buffer, unsigned size, int64_t)
{
    // A buffer too short for header and trailer is left untouched; with an 80-byte header the
    // least is 92 bytes.
    if (size < headerSize(socType) + SOC_TRAILER_BYTES)
        return;
    FrameProducer::instance().fill(socType, buffer, size);
}

// Whoever already holds the former clock keeps it alive and goes on using it; the change shows at
// the next call of clock().
void Soc::setClock(std::shared_ptr<SocClock> clock)
{
    std::lock_guard<std::mutex> lock(g_socMutex);
    g_socClock = std::move(clock);
}

std::shared_ptr<SocClock> Soc::clock()
{
    std::lock_guard<std::mutex> lock(g_socMutex);
    // Created once and then shared, so that a wake() through one caller's pointer reaches a thread
    // waiting through another's.
    if (!g_socClock)
        g_socClock = systemSocClock();
    return g_socClock;
}

bool Soc::failInit()
{
    return Board::instance().intValue("soc", "fail_init", 0) != 0;
}

// Gives the SoC type whose pool is to fail, not a yes or no; 0 means none.
int Soc::failPool()
{
    return Board::instance().intValue("soc", "fail_pool", 0);
}

bool Soc::failDescriptor()
{
    return Board::instance().intValue("soc", "fail_descriptor", 0) != 0;
}

bool Soc::failGetFrame()
{
    return Board::instance().intValue("soc", "fail_getframe", 0) != 0;
}

// The on/off switches are stored as 0 or 1, whereas "pool" stores the type itself: "init" with 5
// stores 1, and "pool" with 27 is refused. An unknown name or a refused type returns false and
// stores nothing.
bool Soc::setFail(const std::string& what, long long value)
{
    if (what == "init" || what == "descriptor" || what == "getframe")
        return Board::instance().setInt("soc", "fail_" + what, value != 0);
    if (what == "pool" && (value == 0 || validSocType(int(value))))
        return Board::instance().setInt("soc", "fail_pool", value);
    return false;
}

std::string Soc::asked()
{
    return Board::instance().value("soc", "asked");
}

void Soc::recordAsked(int socType, unsigned size, unsigned count)
{
    // Appends to the stored text, keeping order and duplicates: 6:464:2 after 4:74288:8 gives
    // "4:74288:8 6:464:2".
    std::string list = asked();
    if (!list.empty())
        list += " ";
    list += std::to_string(socType) + ":" + std::to_string(size) + ":" + std::to_string(count);
    Board::instance().setValue("soc", "asked", list);
}

void Soc::clearAsked()
{
    Board::instance().removeValue("soc", "asked");
}

SocCounts Soc::localCounts()
{
    std::lock_guard<std::mutex> lock(g_socMutex);
    return g_socCounts;
}

void Soc::setLocalCounts(const SocCounts& counts)
{
    std::lock_guard<std::mutex> lock(g_socMutex);
    g_socCounts = counts;
}

void Soc::writeCounts(const SocCounts& c, const std::string& state)
{
    std::ostringstream out;
    out << "state " << state << "\n"
        << "pools " << c.pools << "\nbuffers " << c.buffers << "\nbytes " << c.bytes << "\n"
        << "produced " << c.total(c.produced) << "\ndelivered " << c.total(c.delivered) << "\nreleased "
        << c.total(c.released) << "\nheld " << c.total(c.held) << "\noverruns " << c.total(c.overruns) << "\nlost "
        << c.lost << "\nbad_releases " << c.badReleases;
    // Types with nothing produced, delivered, released or overrun get no line, which keeps the
    // text short.
    for (int t = 1; t < SocCounts::TYPES; ++t)
        if (c.produced[t] || c.delivered[t] || c.released[t] || c.overruns[t])
            out << "\ntype" << t << " produced " << c.produced[t] << " delivered " << c.delivered[t] << " released "
                << c.released[t] << " held " << c.held[t] << " overruns " << c.overruns[t];
    Board::instance().setValue("soc", "counts", out.str());
}

// Keys missing from the text read as 0, so without published counts the result is all zeros.
SocCounts Soc::boardCounts()
{
    const std::string text = Board::instance().value("soc", "counts");
    SocCounts c;
    c.pools = int(socLineValue(text, "pools"));
    c.buffers = socLineValue(text, "buffers");
    c.bytes = socLineValue(text, "bytes");
    c.lost = socLineValue(text, "lost");
    c.badReleases = socLineValue(text, "bad_releases");
    // Totals land in slot 0; the per-type lines are for people.
    c.produced[0] = socLineValue(text, "produced");
    c.delivered[0] = socLineValue(text, "delivered");
    c.released[0] = socLineValue(text, "released");
    c.held[0] = socLineValue(text, "held");
    c.overruns[0] = socLineValue(text, "overruns");
    return c;
}

// Takes the text after the first "state " line start, or "none" when no such line exists.
std::string Soc::state()
{
    const std::string text = Board::instance().value("soc", "counts");
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "state ") == 0)
            return line.substr(6);
    return "none";
}

} // namespace NxSim
