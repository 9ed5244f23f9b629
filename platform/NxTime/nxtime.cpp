#include "nxtime.h"

#include "nxsimboard.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/time.h>

namespace {

bool gnssConnected()
{
    return NxSim::board().intValue("gnss", "connected", 1) != 0;
}
int gnssMode()
{
    return std::clamp(NxSim::board().intValue("gnss", "mode", 3), -1, 3);
}
int gnssSatellites()
{
    return gnssConnected() ? std::clamp(NxSim::board().intValue("gnss", "satellites", 9), 0, 255) : 0;
}
bool gnssFix()
{
    return gnssConnected() && gnssMode() > 0 && NxSim::board().intValue("gnss", "valid", 1) != 0;
}

bool validHost(const char* host)
{
    if (!host)
        return false;
    const size_t n = std::strlen(host);
    if (n == 0 || n > 253)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = host[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':'))
            return false;
    }
    return true;
}

void copyName(const std::string& text, char* out, size_t size)
{
    if (!out || size == 0)
        return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty())
            out.push_back(item);
    return out;
}

std::string join(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : ",") + s;
    return out;
}

std::string daemonMode()
{
    return NxSim::board().value("time", "chrony", "stopped");
}

int startDaemon(const char* mode)
{
    if (NxSim::board().intValue("time", "fail_start", 0))
        return -1;
    NxSim::board().setValue("time", "chrony", mode);
    NxSim::board().setInt("time", "chrony_started_ns", NxSim::Board::realtimeNs());
    return 0;
}

// The sources of the running daemon, the selected one first.
std::vector<std::string> sources()
{
    const std::string mode = daemonMode();
    if (mode == "pps")
        return {"PPS"};
    if (mode == "gps")
        return {"GPPS", "PPS"};
    if (mode == "ntp") {
        std::vector<std::string> list;
        const std::string server = NxSim::board().value("time", "ntp_server");
        if (!server.empty())
            list.push_back(server);
        for (const std::string& s : split(NxSim::board().value("time", "ntp_servers")))
            if (std::find(list.begin(), list.end(), s) == list.end())
                list.push_back(s);
        return list;
    }
    return {};
}

bool synchronised()
{
    const std::string mode = daemonMode();
    const long long delayNs = NxSim::board().int64Value("time", "sync_delay_ms", 0) * 1000000LL;
    if (NxSim::Board::realtimeNs() - NxSim::board().int64Value("time", "chrony_started_ns", 0) < delayNs)
        return false;
    bool ok = false;
    if (mode == "pps")
        ok = NxSim::board().intValue("time", "pps_available", 1) != 0;
    else if (mode == "gps")
        ok = gnssFix();
    else if (mode == "ntp")
        ok = !sources().empty() && NxSim::board().intValue("time", "ntp_reachable", 1) != 0;
    if (!ok)
        return false;
    const long long offset = NxSim::board().int64Value("time", "clock_offset_ns", 0);
    // A pulse per second only marks where a second begins: disciplined on it, the board keeps
    // the date and time it was set to and moves its second onto the pulse (pulses come on the
    // host's seconds). A GNSS fix or an NTP server knows the time itself: the board follows it.
    const long long kept = mode == "pps" ? (offset >= 0 ? (offset + 500000000LL) : (offset - 500000000LL)) /
                                               1000000000LL * 1000000000LL
                                         : 0;
    if (kept != offset)
        NxSim::board().setInt("time", "clock_offset_ns", kept);
    return true;
}
} // namespace

NxTime::NxTime() = default;
NxTime::~NxTime() = default;

int NxTime::init()
{
    return NxSim::board().intValue("time", "fail_init", 0) ? -1 : 0;
}

int NxTime::gpsEnableAntenna(bool on)
{
    if (NxSim::board().intValue("gnss", "fail", 0))
        return -1;
    return NxSim::board().setInt("gnss", "antenna", on ? 1 : 0) ? 0 : -1;
}

int NxTime::gpsEnablePPS(bool enable, bool gnssLocked)
{
    if (NxSim::board().intValue("gnss", "fail", 0))
        return -1;
    return NxSim::board().setInt("gnss", "pps_output", enable ? 1 : 0) && NxSim::board().setInt("gnss", "pps_locked", gnssLocked)
               ? 0
               : -1;
}

int NxTime::gpsSetPMconfig(bool, bool, bool)
{
    return NxSim::board().intValue("gnss", "fail", 0) ? -1 : 0;
}

int NxTime::gpsDisableFrames()
{
    if (NxSim::board().intValue("gnss", "fail", 0))
        return -1;
    return NxSim::board().setInt("gnss", "frames_disabled", 1) ? 0 : -1;
}

int NxTime::gpsDumpData()
{
    std::printf("GNSS connected=%d mode=%d satellites=%d valid=%d\n", gnssConnected() ? 1 : 0, gnssMode(),
                gnssSatellites(), gnssFix() ? 1 : 0);
    return 0;
}

int NxTime::gpsGetMode()
{
    return gnssConnected() ? std::max(gnssMode(), 0) : 0;
}
int NxTime::gpsGetNbSat()
{
    return gnssSatellites();
}
bool NxTime::gpsIsValidRTC()
{
    return gnssFix() && gnssSatellites() > 0;
}

int NxTime::getGnssRtcTime(char* text)
{
    if (!text)
        return -1;
    const long long ns = NxSim::Board::realtimeNs() + NxSim::board().int64Value("gnss", "rtc_offset_ns", 0);
    const time_t secs = time_t(ns / 1000000000LL);
    tm t{};
    gmtime_r(&secs, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", (t.tm_year + 1900) % 10000, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::memcpy(text, buf, 19);
    text[19] = '\0';
    return 0;
}

int NxTime::gpsSetGnssRTC(unsigned short year, unsigned char month, unsigned char day, unsigned char hours,
                          unsigned char minutes, unsigned char seconds, unsigned int nanoseconds)
{
    if (year < 1980 || month < 1 || month > 12 || day < 1 || day > 31 || hours > 23 || minutes > 59 || seconds > 60 ||
        nanoseconds > 999999999u || !gnssConnected())
        return -1;
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hours;
    t.tm_min = minutes;
    t.tm_sec = seconds;
    const long long target = (long long)timegm(&t) * 1000000000LL + nanoseconds;
    return NxSim::board().setInt("gnss", "rtc_offset_ns", target - NxSim::Board::realtimeNs()) ? 0 : -1;
}

int NxTime::gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int timeoutMs)
{
    if (!valid || !mode || !satellites || NxSim::board().intValue("gnss", "fail", 0))
        return -1;
    const long long timeout = std::clamp(timeoutMs, 0, 60000);
    if (!gnssConnected() || NxSim::board().intValue("gnss", "frames_disabled", 0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        return -9;
    }
    // The receiver sends one frame per period, on the period boundary of the clock.
    const long long period = std::max(0LL, NxSim::board().int64Value("gnss", "period_ms", 1000));
    if (period > 0) {
        const long long nowMs = NxSim::Board::realtimeNs() / 1000000LL;
        const long long wait = period - nowMs % period;
        if (wait > timeout) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
            return -9;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    *valid = NxSim::board().intValue("gnss", "valid", 1) != 0;
    *mode = e_gpsmode(gnssMode());
    *satellites = static_cast<unsigned char>(gnssSatellites());
    return 0;
}

int NxTime::addNTPserver(const char* host, unsigned int, unsigned int, unsigned int, bool)
{
    if (!validHost(host) || daemonMode() == "stopped")
        return -1;
    auto list = split(NxSim::board().value("time", "ntp_servers"));
    if (std::find(list.begin(), list.end(), host) == list.end())
        list.push_back(host);
    return NxSim::board().setValue("time", "ntp_servers", join(list)) ? 0 : -1;
}

int NxTime::removeNTPserver(const char* host)
{
    if (!validHost(host))
        return -1;
    auto list = split(NxSim::board().value("time", "ntp_servers"));
    const auto it = std::find(list.begin(), list.end(), host);
    if (it == list.end())
        return -1;
    list.erase(it);
    return NxSim::board().setValue("time", "ntp_servers", join(list)) ? 0 : -1;
}

int NxTime::chronyTerminate(int)
{
    if (NxSim::board().intValue("time", "fail_terminate", 0))
        return -1;
    return NxSim::board().setValue("time", "chrony", "stopped") ? 0 : -1;
}

int NxTime::chronyStartGPS()
{
    return startDaemon("gps");
}
int NxTime::chronyStartNTP()
{
    return startDaemon("ntp");
}
int NxTime::chronyStartPPS()
{
    return startDaemon("pps");
}

int NxTime::chronySetNTPserver(const char* host, unsigned int, unsigned int, bool pool)
{
    if (!validHost(host))
        return -1;
    return NxSim::board().setValue("time", "ntp_server", host) && NxSim::board().setInt("time", "ntp_pool", pool ? 1 : 0) ? 0 : -1;
}

int NxTime::getSynchronizedSrc(char* name, unsigned int size)
{
    if (daemonMode() == "stopped")
        return -1;
    if (!synchronised())
        return 0;
    copyName(sources().front(), name, size);
    return 1;
}

int NxTime::OLD_getSynchronizedSrc(e_src_type* type, char* name, int size, int* index)
{
    const std::string mode = daemonMode();
    if (mode == "stopped")
        return -1;
    if (!synchronised())
        return 0;
    if (type)
        *type = mode == "gps" ? SRC_GPS : mode == "ntp" ? SRC_NTP : SRC_PPS;
    if (size > 0)
        copyName(sources().front(), name, size_t(size));
    if (index)
        *index = 0;
    return 1;
}

int NxTime::get_nb_sources()
{
    return int(sources().size());
}

int NxTime::getSrcQuality(unsigned int index, char* name, unsigned int size, unsigned long* lastMeasure,
                          long* lastFixAge)
{
    const auto list = sources();
    if (index >= list.size())
        return -1;
    copyName(list[index], name, size);
    const bool reachable = daemonMode() != "ntp" || NxSim::board().intValue("time", "ntp_reachable", 1) != 0;
    const long age =
        long((NxSim::Board::realtimeNs() - NxSim::board().int64Value("time", "chrony_started_ns", 0)) / 1000000000LL);
    if (lastMeasure)
        *lastMeasure = reachable ? 1 : 0;
    if (lastFixAge)
        *lastFixAge = reachable ? std::min(age, 16L) : -1;
    if (!reachable)
        return 1;
    return index == 0 && synchronised() ? 0 : 4;
}

int NxTime::getSyncAccuracy(double* accuracy)
{
    const std::string mode = daemonMode();
    if (mode == "stopped")
        return -1;
    if (!synchronised() || !accuracy)
        return 0;
    *accuracy = NxSim::board().doubleValue("time", "accuracy", mode == "ntp" ? 0.005 : 1e-6);
    return 1;
}

namespace {

// The board's clock offset as this process last read it. Clock calls are many (every log
// line, every time stamp): the value is read again only after a change made here, when the
// board is another one (tests move it from folder to folder), or once it is some
// milliseconds old, so that one made by another process (nxsim) is seen soon.
struct OffsetCache {
    std::mutex mutex;
    std::atomic<long long> offsetNs{0};
    long long readMs = -1000000;
    unsigned long long changes = ~0ULL;
    std::string folder;
};

OffsetCache& offsetCache()
{
    static OffsetCache* cache = new OffsetCache; // never destroyed: clocks are read up to the process's end
    return *cache;
}

// Set while this thread reads the offset, for the read itself may ask the time. A
// pthread key rather than a thread_local: a program whose only thread-local datum is this
// flag gets a lone .tbss that the linker may place where the loader cannot protect it.
pthread_key_t readingOffsetKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t k;
        pthread_key_create(&k, nullptr);
        return k;
    }();
    return key;
}

long long boardOffsetNs()
{
    OffsetCache& cache = offsetCache();
    const pthread_key_t reading = readingOffsetKey();
    if (pthread_getspecific(reading) != nullptr)
        return cache.offsetNs.load(std::memory_order_relaxed);
    pthread_setspecific(reading, &cache);
    timespec mono{};
    NxSim::Board::hostClock(CLOCK_MONOTONIC_COARSE, &mono);
    const long long nowMs = (long long)mono.tv_sec * 1000LL + mono.tv_nsec / 1000000;
    const unsigned long long changes = NxSim::Board::changes();
    std::string folder = NxSim::board().folder();
    long long offset = 0;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (changes != cache.changes || nowMs - cache.readMs >= 20 || folder != cache.folder) {
            cache.offsetNs.store(NxSim::board().int64Value("time", "clock_offset_ns", 0), std::memory_order_relaxed);
            cache.changes = changes;
            cache.readMs = nowMs;
            cache.folder = std::move(folder);
        }
        offset = cache.offsetNs.load(std::memory_order_relaxed);
    }
    pthread_setspecific(reading, nullptr);
    return offset;
}

bool wallClock(clockid_t id)
{
    return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE;
}

} // namespace

// The system clock of the simulated board is the board's own clock: a program linked with
// the board's time library reads and sets that one with the C library's calls, and the
// host's clock is never changed.
extern "C" int clock_gettime(clockid_t id, struct timespec* ts) noexcept
{
    const int r = NxSim::Board::hostClock(id, ts);
    if (r != 0 || !wallClock(id))
        return r;
    const long long ns = (long long)ts->tv_sec * 1000000000LL + ts->tv_nsec + boardOffsetNs();
    ts->tv_sec = time_t(ns / 1000000000LL);
    ts->tv_nsec = long(ns % 1000000000LL);
    if (ts->tv_nsec < 0) {
        ts->tv_nsec += 1000000000L;
        --ts->tv_sec;
    }
    return 0;
}

extern "C" int gettimeofday(struct timeval* tv, void*) noexcept
{
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0)
        return -1;
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = suseconds_t(ts.tv_nsec / 1000);
    return 0;
}

extern "C" time_t time(time_t* out) noexcept
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (out)
        *out = ts.tv_sec;
    return ts.tv_sec;
}

extern "C" int settimeofday(const struct timeval* tv, const struct timezone*) noexcept
{
    if (!tv || tv->tv_usec < 0 || tv->tv_usec >= 1000000) {
        errno = EINVAL;
        return -1;
    }
    NxSim::Board::instance().setBoardTimeNs(int64_t(tv->tv_sec) * 1000000000LL + int64_t(tv->tv_usec) * 1000);
    return 0;
}
