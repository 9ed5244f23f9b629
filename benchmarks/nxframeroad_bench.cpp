// The frame road: one simulated minute of the board's frames (default scenario), written
// beforehand by the simulated FPGA, pushed through the whole processor graph by the
// measurement object (receiveFrame; releases counted on a pipe drained after each window),
// with each screen's display processor started in turn, next to a memcpy of the same bytes.
// "realtime_x" is simulated seconds per CPU second; the goal is at least 500.
#include "Acquisition/nxacqmeasure.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace NxView::NxDisp;

constexpr int64_t froadTick = 200000000LL;
constexpr int64_t froadBase = 7200LL * 100000 * 1000000000LL;
constexpr int froadWindows = 300; // one minute
const int tc_c_froadOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};
const NxDisplayId tc_c_froadScreens[] = {
    DISPLAY_HOME,   DISPLAY_WAVEFORM, DISPLAY_WAVEFORM_SUMMARY, DISPLAY_WAVEFORM_FRESNEL,    DISPLAY_WAVEFORM_MIN_MAX,
    DISPLAY_ENERGY, DISPLAY_POWER,    DISPLAY_CONF_ALARM,       DISPLAY_CONF_TREND_MEASURES, DISPLAY_HARMONIC,
    DISPLAY_MSV};

struct FroadFrame {
    int type; // application type
    std::vector<unsigned char> bytes;
};

// The minute, window by window, in the board's order.
std::vector<std::vector<FroadFrame>> const& froadMinute()
{
    static const std::vector<std::vector<FroadFrame>> minute = [] {
        char dir[] = "/tmp/nxframeroad.XXXXXX";
        if (::mkdtemp(dir))
            ::setenv("NX_SIM_DIR", dir, 1);
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1);
        NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0));
        std::vector<std::vector<FroadFrame>> out(froadWindows);
        for (int w = 0; w < froadWindows; ++w) {
            const int64_t instant = froadBase + (w + 1) * froadTick;
            NxSim::FrameProducer::instance().advanceTo(instant);
            for (int t : tc_c_froadOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                if (period <= 0 || instant % period != 0)
                    continue;
                FroadFrame frame{t - 1, std::vector<unsigned char>(NxSim::Soc::frameSize(t))};
                NxSim::FrameProducer::instance().fill(t, frame.bytes.data(), unsigned(frame.bytes.size()));
                out[size_t(w)].push_back(std::move(frame));
            }
        }
        return out;
    }();
    return minute;
}

size_t froadBytes()
{
    size_t bytes = 0;
    for (auto const& window : froadMinute())
        for (auto const& frame : window)
            bytes += frame.bytes.size();
    return bytes;
}

void BM_FrameRoadMinute(benchmark::State& state)
{
    auto const& minute = froadMinute();
    // What the running instrument provides before it builds the graph: the class-A event
    // log follows the recording states.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    {
        NxContainer::NxLiveDisplay screen, signal;
        NxAcquisition::NxAcqMeasure measure(fds[1], &screen, &signal, nullptr);
        measure.newDisplay(tc_c_froadScreens[state.range(0)]);
        double simulated = 0;
        double releases = 0;
        unsigned char messages[8 * 512];
        for (auto _ : state) {
            for (auto const& window : minute) {
                for (auto const& frame : window)
                    measure.receiveFrame(const_cast<unsigned char*>(frame.bytes.data()), frame.type);
                ssize_t n;
                while ((n = ::read(fds[0], messages, sizeof messages)) > 0)
                    releases += double(n / 8);
                // The screen side takes what was published, as the main window does.
                screen.SwapReaderContainer();
                signal.SwapReaderContainer();
            }
            simulated += froadWindows * 0.2;
        }
        state.counters["realtime_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
        state.counters["releases_per_minute"] = releases / double(state.iterations());
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(froadBytes()));
        state.SetLabel(std::to_string(int(tc_c_froadScreens[state.range(0)])));
    }
    ::close(fds[0]);
    ::close(fds[1]);
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

void BM_MemcpySameBytes(benchmark::State& state)
{
    auto const& minute = froadMinute();
    std::vector<unsigned char> target(111312);
    double simulated = 0;
    for (auto _ : state) {
        for (auto const& window : minute)
            for (auto const& frame : window) {
                std::memcpy(target.data(), frame.bytes.data(), frame.bytes.size());
                benchmark::ClobberMemory();
            }
        simulated += froadWindows * 0.2;
    }
    state.counters["realtime_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(froadBytes()));
}

} // namespace

// Argument: the screen whose display processor runs (label: its identifier); 0 is the home
// screen, where only the signal processor runs besides the graph.
BENCHMARK(BM_FrameRoadMinute)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
