// Reads the board's clock and scenario from an exit handler that runs after the program's
// static objects are destroyed, as a library's thread may still do at a program's end.
// Prints the board clock's lead over the host's in whole days.
#include "nxsimboard.h"
#include "nxsimscenario.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
constexpr long long DAY_NS = 86400LL * 1000000000LL;

void readAtTheEnd()
{
    NxSim::ScenarioFile::current();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const long long lead = NxSim::board().boardTimeNs() - NxSim::Board::realtimeNs();
    std::printf("%lld\n", (lead + DAY_NS / 2) / DAY_NS);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[])
{
    // Registered before the board is first touched: it runs after the board's objects are gone.
    std::atexit(readAtTheEnd);
    const long long days = argc > 1 ? std::atoll(argv[1]) : 0;
    NxSim::board().setBoardTimeNs(NxSim::Board::realtimeNs() + days * DAY_NS);
    NxSim::ScenarioFile::current();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return 0;
}
