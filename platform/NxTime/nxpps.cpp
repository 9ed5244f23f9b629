#include "nxpps.h"

#include "nxsimboard.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
bool pulsing()
{
    return NxSim::board().intValue("gnss", "connected", 1) && NxSim::board().intValue("gnss", "mode", 3) > 0 &&
           NxSim::board().intValue("gnss", "valid", 1);
}
} // namespace

NxPPS::NxPPS() = default;
NxPPS::~NxPPS() = default;

int NxPPS::initDevice()
{
    if (NxSim::board().intValue("pps", "fail_init", 0))
        return -1;
    return NxSim::board().intValue("pps", "present", 1) ? 0 : -1;
}

int NxPPS::getSignal()
{
    if (!NxSim::board().intValue("pps", "present", 1))
        return -1;
    const long long periodMs = std::clamp<long long>(NxSim::board().int64Value("pps", "period_ms", 1000), 1, 10000);
    if (!pulsing()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * periodMs));
        return -1;
    }
    const long long now = NxSim::Board::realtimeNs();
    const long long periodNs = periodMs * 1000000LL;
    const long long next = (now / periodNs + 1) * periodNs;
    std::this_thread::sleep_for(std::chrono::nanoseconds(next - now));
    m_assertNs = next;
    ++m_sequence;
    return 0;
}

int NxPPS::getSignalTimeStamp(pps_fdata* data)
{
    if (!data)
        return -1;
    *data = pps_fdata{};
    data->info.assert_sequence = m_sequence;
    data->info.clear_sequence = m_sequence;
    data->info.assert_tu.sec = m_assertNs / 1000000000LL;
    data->info.assert_tu.nsec = int(m_assertNs % 1000000000LL);
    const long long clear = m_assertNs + 100000000LL;
    data->info.clear_tu.sec = clear / 1000000000LL;
    data->info.clear_tu.nsec = int(clear % 1000000000LL);
    return 0;
}
